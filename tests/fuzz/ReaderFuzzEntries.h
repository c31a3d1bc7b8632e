#pragma once
// One entry per reader of outside input, shared by its libFuzzer target (built with the "fuzz" preset) and by the
// test that replays the seed corpora in the ordinary build. Each takes any bytes and returns false when the reader
// broke one of its promises; a crash, a hang or a sanitizer report is a failure as well.

#include <string_view>

namespace ReaderFuzz {

// The stored and served records: no record, or one that encodes and decodes back to itself.
bool sampleRecords(std::string_view bytes);
// The agent's frame reader and message decoder, fed in pieces as a socket feeds them: every frame within the read
// limit, every decoded message or value encoding back to its own bytes, a refused stream refused for good.
bool agentFrames(std::string_view bytes);
// A settings file: what one reading keeps, the next reading of the file it leaves behind keeps exactly.
bool settingsFile(std::string_view bytes);
// A Trash info file: an original path, when there is one, is absolute and goes through no "..".
bool trashInfo(std::string_view bytes);
// An iCalendar text read over one week: no more occurrences than a read allows, each overlapping the week.
bool calendarText(std::string_view bytes);
// The update feed: each item has a version and an http(s) page or none, and the newest is no older than any.
bool updateFeed(std::string_view bytes);
// An archive extracted into an empty folder: nothing written beside it, no link in it leading out, no device,
// pipe, socket or set-id file made.
bool archiveLinks(std::string_view bytes);

// A PDF or a picture read as the product reads it (its text, its first page, its thumbnail, its reduction for
// analysis), by the document reader's child program within its caps: a reading past the caps is stopped, never a
// hang, a crash or a growth of this process; what the child read keeps within its limits (no more pages than asked,
// no page past the one that reached the character limit, a picture that fits) and is what the same decoders give in
// this process; what it refused they refuse too.
bool documentReaders(std::string_view bytes);

}  // namespace ReaderFuzz
