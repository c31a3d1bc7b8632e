// Reference ids and texts from the npm tokenizer package, for TokenizerTest to compare with.
// Usage: node tokenizer-oracle.cjs <package folder> <request.json>
// Request: {"encode": [text...], "decode": [[id...]...]}. Reply on stdout:
// {"encode": [{"ids": [...], "nfc": text}...], "decode": [text...]}.
"use strict";
const fs = require("fs");

const [packageDir, requestFile] = process.argv.slice(2);
const { fromPreTrained } = require(packageDir);
const tokenizer = fromPreTrained();
const request = JSON.parse(fs.readFileSync(requestFile, "utf8"));
const reply = {
    encode: request.encode.map((text) => ({
        ids: Array.from(tokenizer.encode(text, { add_special_tokens: false })),
        nfc: text.normalize("NFC"),
    })),
    decode: request.decode.map((ids) => tokenizer.decode(ids, { skip_special_tokens: false })),
};
process.stdout.write(JSON.stringify(reply));
