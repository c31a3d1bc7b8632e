#!/usr/bin/python3
"""Float64 logits of a Qwen3 model stored as MLX affine-quantized safetensors, written from the format descriptions
alone (safetensors header, MLX affine packing, the Qwen3 decoder). Serves as the independent reference of the tests.

usage: qwen3_reference.py MODEL_DIR TOKENS_JSON OUT_FILE
Writes float64 little-endian logits, one row of vocab_size per token, every position of the token list.
"""
import json
import os
import struct
import sys

import numpy as np

DTYPES = {"BF16": None, "F16": np.float16, "F32": np.float32, "U32": np.uint32}


def read_safetensors(path):
    with open(path, "rb") as f:
        raw = f.read()
    (n,) = struct.unpack("<Q", raw[:8])
    header = json.loads(raw[8 : 8 + n])
    data = raw[8 + n :]
    tensors = {}
    for name, entry in header.items():
        if name == "__metadata__":
            continue
        begin, end = entry["data_offsets"]
        chunk = data[begin:end]
        if entry["dtype"] == "BF16":
            bits = np.frombuffer(chunk, dtype="<u2").astype(np.uint32) << 16
            array = bits.view(np.float32).astype(np.float64)
        else:
            array = np.frombuffer(chunk, dtype=np.dtype(DTYPES[entry["dtype"]]).newbyteorder("<"))
        tensors[name] = array.reshape(entry["shape"])
    return tensors


def read_model_tensors(folder):
    index = os.path.join(folder, "model.safetensors.index.json")
    if os.path.exists(index):
        with open(index) as f:
            files = sorted(set(json.load(f)["weight_map"].values()))
    else:
        files = ["model.safetensors"]
    tensors = {}
    for name in files:
        tensors.update(read_safetensors(os.path.join(folder, name)))
    return tensors


def dequantize(tensors, module, cols):
    """MLX affine: each uint32 holds 32/bits elements, element j in bits [j*bits, (j+1)*bits); w = scale*q + bias."""
    words = tensors[module + ".weight"].astype(np.uint64)
    scales = tensors[module + ".scales"].astype(np.float64)
    biases = tensors[module + ".biases"].astype(np.float64)
    bits = 32 * words.shape[1] // cols
    per_word = 32 // bits
    shifts = (np.arange(per_word, dtype=np.uint64) * bits)[None, None, :]
    q = (words[:, :, None] >> shifts) & ((1 << bits) - 1)
    q = q.reshape(words.shape[0], cols).astype(np.float64)
    group = cols // scales.shape[1]
    return q * np.repeat(scales, group, axis=1) + np.repeat(biases, group, axis=1)


def rms_norm(x, weight, eps):
    return x / np.sqrt(np.mean(x * x, axis=-1, keepdims=True) + eps) * weight


def rope(x, positions, theta):
    """Rotate half: element i pairs with i + d/2; inverse frequency theta^(-2i/d)."""
    d = x.shape[-1]
    inv = theta ** (-np.arange(0, d, 2, dtype=np.float64) / d)
    angles = positions[:, None] * inv[None, :]
    cos = np.concatenate([np.cos(angles)] * 2, axis=-1)[:, None, :]
    sin = np.concatenate([np.sin(angles)] * 2, axis=-1)[:, None, :]
    half = d // 2
    rotated = np.concatenate([-x[..., half:], x[..., :half]], axis=-1)
    return x * cos + rotated * sin


def forward(folder, tokens):
    with open(os.path.join(folder, "config.json")) as f:
        c = json.load(f)
    t = read_model_tensors(folder)
    hidden, heads, kv_heads = c["hidden_size"], c["num_attention_heads"], c["num_key_value_heads"]
    d = c.get("head_dim", hidden // heads)
    eps, theta = c["rms_norm_eps"], c["rope_theta"]
    n = len(tokens)
    positions = np.arange(n, dtype=np.float64)
    embed = dequantize(t, "model.embed_tokens", hidden)
    h = embed[np.array(tokens)]
    mask = np.triu(np.full((n, n), -np.inf), k=1)
    for layer in range(c["num_hidden_layers"]):
        p = "model.layers.%d." % layer
        a = rms_norm(h, t[p + "input_layernorm.weight"], eps)
        q = (a @ dequantize(t, p + "self_attn.q_proj", hidden).T).reshape(n, heads, d)
        k = (a @ dequantize(t, p + "self_attn.k_proj", hidden).T).reshape(n, kv_heads, d)
        v = (a @ dequantize(t, p + "self_attn.v_proj", hidden).T).reshape(n, kv_heads, d)
        q = rope(rms_norm(q, t[p + "self_attn.q_norm.weight"], eps), positions, theta)
        k = rope(rms_norm(k, t[p + "self_attn.k_norm.weight"], eps), positions, theta)
        out = np.zeros((n, heads, d))
        for head in range(heads):
            kv = head // (heads // kv_heads)
            scores = q[:, head, :] @ k[:, kv, :].T / np.sqrt(d) + mask
            scores = np.exp(scores - scores.max(axis=-1, keepdims=True))
            scores /= scores.sum(axis=-1, keepdims=True)
            out[:, head, :] = scores @ v[:, kv, :]
        h = h + out.reshape(n, heads * d) @ dequantize(t, p + "self_attn.o_proj", heads * d).T
        m = rms_norm(h, t[p + "post_attention_layernorm.weight"], eps)
        gate = m @ dequantize(t, p + "mlp.gate_proj", hidden).T
        up = m @ dequantize(t, p + "mlp.up_proj", hidden).T
        act = gate / (1.0 + np.exp(-gate)) * up
        h = h + act @ dequantize(t, p + "mlp.down_proj", c["intermediate_size"]).T
    h = rms_norm(h, t["model.norm.weight"], eps)
    head = embed if c.get("tie_word_embeddings", True) else dequantize(t, "lm_head", hidden)
    return h @ head.T


def main():
    folder, tokens_path, out_path = sys.argv[1:4]
    with open(tokens_path) as f:
        tokens = json.load(f)
    logits = forward(folder, tokens)
    logits.astype("<f8").tofile(out_path)


if __name__ == "__main__":
    main()
