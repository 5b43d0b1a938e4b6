#include "check/check.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "calendar/day_number.h"
#include "calendar/today.h"
#include "check/checking_platform.h"
#include "check/report.h"
#include "input/byte_source.h"
#include "input/config.h"
#include "input/door_file.h"
#include "input/drop_file.h"
#include "input/item_reader.h"
#include "input/line_reader.h"
#include "platform/paths.h"
#include "run/run_sequence.h"
#include "text/text.h"

namespace solvarin {

namespace {

// A count with its noun: "1 item", "3 items".
std::string counted(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

constexpr std::string_view kBlanks = " \t";

// Spaces and tabs as marks a screen shows.
std::string marked(std::string_view blanks) {
  std::string marks;
  for (const char c : blanks) marks += c == ' ' ? "<space>" : "<tab>";
  return marks;
}

// A text with the blanks at its start and its end marked, which a screen leaves unseen.
std::string withMarkedEdges(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return marked(text);
  const std::size_t end = text.find_last_not_of(kBlanks) + 1;
  return marked(text.substr(0, first)) + std::string(text.substr(first, end - first)) + marked(text.substr(end));
}

// What a run of blanks is made of: "2 spaces", "1 space and 1 tab".
std::string blanksText(std::string_view blanks) {
  const auto spaces = static_cast<std::size_t>(std::count(blanks.begin(), blanks.end(), ' '));
  const std::size_t tabs = blanks.size() - spaces;
  if (tabs == 0) return counted(spaces, "space");
  if (spaces == 0) return counted(tabs, "tab");
  return counted(spaces, "space") + " and " + counted(tabs, "tab");
}

// Blanks at either end of a directory item, which a run keeps as part of the path.
std::string edgeBlanks(std::string_view value) {
  const std::size_t first = value.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return value.empty() ? "" : "is nothing but " + blanksText(value);
  const std::size_t end = value.find_last_not_of(kBlanks) + 1;
  std::string text;
  if (first > 0) text = "begins with " + blanksText(value.substr(0, first));
  if (end < value.size()) text += (text.empty() ? "" : " and ") + ("ends in " + blanksText(value.substr(end)));
  return text;
}

// A directory item is a prefix put straight in front of a file name; `use` is the
// file the run formed from it, when it got that far.
void directoryItem(Report& report, int item, std::string_view label, std::string_view value, const UsedFile* use,
                   std::string_view verb) {
  const std::string name = "item " + std::to_string(item);
  report.fact("Item " + std::to_string(item) + " (" + std::string(label) + ")", quoted(withMarkedEdges(value)));
  if (const std::string blanks = edgeBlanks(value); !blanks.empty()) {
    report.warning(name + " " + blanks + ", which a run keeps as part of the path");
  }
  const char last = value.empty() ? '/' : value.back();
  if (last != '/' && last != '\\' && deviceNamed(value) == Device::none) {
    report.warning(name + " does not end in \"\\\" or \"/\": " +
                   (use != nullptr ? "a run " + std::string(verb) + " " + quoted(use->path) + " instead"
                                   : std::string("a run puts the file name straight after it")));
  }
}

void choices(Report& report, const UsedFile& use) {
  for (const CaseBlindChoice& choice : use.facts.choices) {
    std::string entries;
    for (const std::string& entry : choice.entries) entries += (entries.empty() ? "" : ", ") + quoted(entry);
    report.warning("several entries match " + quoted(choice.chosen) + " ignoring case: " + entries + "; a run takes " +
                   quoted(choice.chosen));
  }
}

// The part of the path as formed that comes after the part found on disk.
std::string partAfter(std::string_view found, std::string_view path) {
  const std::vector<std::string> formed = pathComponents(path);
  const std::size_t foundParts = pathComponents(found).size();
  return foundParts < formed.size() ? formed[foundParts] : std::string(path);
}

// Where a folder that cannot be listed leaves a run.
std::string unlistedText(std::string_view folder, const PathFacts& facts) {
  return std::string(folder) + " cannot be listed (" + facts.unlisted +
         "), so a run finds a name there only as written or upper-cased";
}

std::string linkText(const PathFacts& facts) {
  return facts.linkTarget.empty() ? "" : ", a link to " + quoted(facts.linkTarget);
}

// A path that names no file yet: one a run reads finds nothing, one it writes is created.
std::string noFileText(const UsedFile& use) {
  const PathFacts& facts = use.facts;
  const bool createFails = facts.createCode != 0;
  if (!facts.linkTarget.empty()) {
    const std::string link = quoted(facts.found) + linkText(facts) + ", which is missing";
    if (!use.forWriting) return "nothing; " + link;
    return link + (createFails ? "; a run fails to create it" : "; a run creates it");
  }
  const std::string unlisted = facts.unlisted.empty() ? "" : "; " + unlistedText("its folder", facts);
  if (use.forWriting) {
    return (createFails ? "no file yet; a run fails to create " : "no file yet; a run creates ") + quoted(facts.found) +
           unlisted;
  }
  const std::vector<std::string> parts = pathComponents(use.path);
  const std::string name = quoted(parts.empty() ? use.path : parts.back());
  if (!unlisted.empty()) return "nothing under " + name + unlisted;
  return "nothing; its folder holds no " + name + " in any case";
}

std::string whatItMatches(const UsedFile& use) {
  const PathFacts& facts = use.facts;
  const bool createFails = facts.createCode != 0;
  switch (facts.kind) {
    case PathFacts::Kind::device: return "the device " + facts.found;
    case PathFacts::Kind::fifo: return quoted(facts.found) + linkText(facts) + ", a FIFO";
    case PathFacts::Kind::deviceFile: return quoted(facts.found) + linkText(facts) + ", a device";
    case PathFacts::Kind::existingFile:
      if (!use.forWriting) return quoted(facts.found) + linkText(facts);
      return quoted(facts.found) + linkText(facts) +
             (createFails ? ", an existing file that a run fails to overwrite"
                          : ", an existing file that a run overwrites");
    case PathFacts::Kind::newFile: return noFileText(use);
    case PathFacts::Kind::directory: return quoted(facts.found) + linkText(facts) + ", a folder";
    case PathFacts::Kind::refused: return "nothing; " + facts.reason;
    case PathFacts::Kind::missingFolder: {
      const std::string folder = quoted(facts.found.empty() ? std::string(".") : facts.found);
      const std::string part = quoted(partAfter(facts.found, use.path));
      if (!facts.unlisted.empty()) return "nothing; no folder " + part + " is found: " + unlistedText(folder, facts);
      return "nothing; " + folder + " holds no folder " + part;
    }
  }
  return "";
}

// A file whose failure ended the run is described with the failure.
void fileFacts(Report& report, std::string_view label, const UsedFile& use, bool endedTheRun) {
  report.fact(label, quoted(use.path));
  if (!endedTheRun) report.fact("  matches on disk", whatItMatches(use));
}

// `details` follow the reason, one a line.
void failure(Report& report, std::string_view step, const UsedFile* use, std::string_view reason,
             const CheckingPlatform& run, const std::vector<std::string>& details = {}) {
  report.line("");
  report.line("FAILED while " + std::string(step) + ".");
  if (use != nullptr) {
    report.fact("  path as formed", quoted(use->path));
    report.fact("  found on disk", whatItMatches(*use));
  }
  report.fact("  reason", reason);
  for (const std::string& detail : details) report.line("  " + detail);
  consoleLines(report, run);
  report.line(kRunWouldNotWrite);
}

// A regular file a run read, read again by a run's own readers: the items a run
// takes from it (up to `mostItems`), its lines, and how its last line ends.
struct FileShape {
  std::vector<Text> items;
  std::vector<Text> lines;  // up to `keptLines`; `lineCount` counts them all
  std::size_t lineCount = 0;
  bool lastLineEnded = true;  // true for an empty file too
};

std::optional<FileShape> shapeOf(Platform& system, const UsedFile& use, ItemReader::Length length, int mostItems,
                                 int keptLines) {
  if (use.facts.kind != PathFacts::Kind::existingFile) return std::nullopt;
  FileShape shape;
  // Each pass reads the file from its start, and closes it whatever happens.
  const auto pass = [&](auto&& read) {
    const FileHandle file = system.openForReading(use.path);
    const std::optional<RunError> failure = trapped([&] { read(file); });
    system.closeFile(file);
    return failure;
  };
  bool complete = false;
  const std::optional<RunError> failed = trapped([&] {
    // An item that fails to read, at the file's end or otherwise, ends the items.
    static_cast<void>(pass([&](FileHandle file) {
      ItemReader reader(system, file, length);
      while (shape.items.size() < static_cast<std::size_t>(mostItems)) shape.items.push_back(reader.readItem());
    }));
    complete = !pass([&](FileHandle file) {
      LineReader reader(system, file);
      while (const std::optional<Text> line = reader.readLine()) {
        if (shape.lineCount++ < static_cast<std::size_t>(keptLines)) shape.lines.push_back(*line);
      }
    });
    complete = complete && !pass([&](FileHandle file) {
                 ByteSource source(system, file);
                 int last = ByteSource::kEnd;
                 while (source.peek() != ByteSource::kEnd) {
                   const std::string_view bytes = source.buffered();
                   const std::size_t upToMark = std::min(bytes.find(ByteSource::kEndOfFileMark), bytes.size());
                   last = static_cast<unsigned char>(bytes[upToMark - 1]);
                   source.take(upToMark);
                 }
                 shape.lastLineEnded = last == ByteSource::kEnd || last == ByteSource::kCR || last == ByteSource::kLF;
               });
  });
  if (failed || !complete) return std::nullopt;
  return shape;
}

std::string lastLineText(const FileShape& shape, bool ofItems) {
  if (shape.lineCount == 0) return "the file is empty";
  if (shape.lastLineEnded) return "its last line ends in a line end";
  return ofItems ? "its last line has no line end, and an item ends only at a comma or a line end"
                 : "its last line has no line end";
}

// A file of items that ended before the last item a run reads.
std::vector<std::string> itemsShort(Platform& system, const UsedFile* use, ItemReader::Length length, int itemsRead) {
  if (use == nullptr) return {};
  const std::optional<FileShape> shape = shapeOf(system, *use, length, itemsRead, 0);
  if (!shape) return {};
  return {"the file holds " + counted(shape->items.size(), "item") + ", in " + counted(shape->lineCount, "line") +
              "; a run reads " + counted(static_cast<std::size_t>(itemsRead), "item"),
          lastLineText(*shape, true)};
}

// What a rejected drop file of that kind holds where a run looks for the birth date.
std::vector<std::string> rejectedDetails(Platform& system, const UsedFile* use, const DropFileKind& kind) {
  if (use == nullptr) return {};
  const std::size_t last = kind.lastDatePlace;
  const std::size_t first = kind.firstDatePlace;
  std::vector<std::string> details;
  if (kind.layout == DropFileLayout::items) {
    const std::optional<FileShape> shape =
        shapeOf(system, *use, ItemReader::Length::cutAt255, static_cast<int>(last), 0);
    if (!shape || shape->items.size() < last) return {};
    for (std::size_t item = first; item <= last; ++item) {
      details.push_back("item " + std::to_string(item) + " holds: " + quoted(shape->items[item - 1]));
    }
    return details;
  }
  const std::optional<FileShape> shape = shapeOf(system, *use, ItemReader::Length::cutAt255, 0, static_cast<int>(last));
  if (!shape) return {};
  for (std::size_t line = first; line <= shape->lines.size(); ++line) {
    details.push_back("line " + std::to_string(line) + " holds: " + quoted(shape->lines[line - 1]));
  }
  details.push_back(std::string(kind.fileName) + " holds " + counted(shape->lineCount, "line") + "; a run reads " +
                    std::to_string(last) + ", the birth date from line " + std::to_string(first));
  if (shape->lines.size() < last) details.push_back(lastLineText(*shape, false));
  return details;
}

// What the run on the checking platform left: the files it used, the console lines
// it showed, what it read and worked out, and what ended it.
struct FinishedRun {
  Platform& system;
  const CheckingPlatform& run;
  const RunRecord& record;
  RunError error;
  std::string writeCondition;  // what a write of the display file depends on; empty when nothing
};

// Each step's lines; false when the run stopped in that step, after the failure.
bool configurationStep(Report& report, const FinishedRun& done) {
  const UsedFile* config = firstUse(done.run, FileRole::configuration);
  if (config != nullptr) {
    fileFacts(report, "Configuration file", *config, config->failed);
    choices(report, *config);
  }
  if (!done.record.config) {
    failure(report, "reading the configuration file", config, reasonText(config, done.error), done.run,
            done.error.code == code::inputPastEnd
                ? itemsShort(done.system, config, ItemReader::Length::whole, kOutputDirItem)
                : std::vector<std::string>{});
    return false;
  }
  directoryItem(report, kDropDirItem, "drop-file folder", done.record.config->dropDir,
                firstUse(done.run, FileRole::dropFile), "reads");
  directoryItem(report, kOutputDirItem, "display-file folder", done.record.config->outputDir,
                firstUse(done.run, FileRole::displayFile), "creates");
  return true;
}

// Every drop file the run opened after the configuration is listed, in its order.
bool dropFileStep(Report& report, const FinishedRun& done) {
  // A missing TRIBBS.SYS is no failure when DOOR.SYS is read instead.
  const UsedFile* const lastDrop = lastUse(done.run, FileRole::dropFile);
  for (const UsedFile& file : done.run.files) {
    if (file.role != FileRole::dropFile) continue;
    fileFacts(report, "Drop file", file, file.failed && &file == lastDrop && done.record.failure);
    choices(report, file);
  }
  dropFileTimes(report, done.system, done.record);
  if (!done.record.drop) {
    const DropFileKind* kind = done.record.dropFile.kind;
    if (done.record.failure) {
      failure(report, "reading the drop file", lastDrop, reasonText(lastDrop, done.error), done.run,
              done.error.code == code::inputPastEnd && kind != nullptr && kind->layout == DropFileLayout::items
                  ? itemsShort(done.system, lastDrop, ItemReader::Length::cutAt255, kind->lastDatePlace)
                  : std::vector<std::string>{});
    } else {
      rejectedDoorFileQuirks(report, done.record);
      failure(report, "reading the drop file", lastDrop, rejectionText(*kind), done.run,
              rejectedDetails(done.system, lastDrop, *kind));
    }
    return false;
  }
  const DropRecord& drop = *done.record.drop;
  report.fact("Drop file read", quoted(drop.path));
  report.fact("Caller's name", quoted(drop.callerName));
  report.fact("Birth date", drop.birthDateField + ", " + quoted(drop.birthDateText));
  return true;
}

bool countStep(Report& report, const FinishedRun& done) {
  const RunRecord& record = done.record;
  if (record.birth) report.fact("  stands for", dateText(*record.birth));
  birthDateQuirks(report, record);
  if (record.today) report.fact("Today", isoDateText(*record.today));
  if (record.drop) dropFileAge(report, done.system, record);
  if (!record.daysOld) {
    failure(report, "working out the count", nullptr, reasonText(nullptr, done.error), done.run);
    return false;
  }
  countFacts(report, record);
  return true;
}

// The folder a new file would be created in: the display file's, or for a link
// whose end is missing, that end's.
void folderFact(Report& report, const PathFacts& facts) {
  using Kind = PathFacts::Kind;
  if (facts.kind == Kind::device || facts.kind == Kind::fifo || facts.kind == Kind::deviceFile) return;
  const bool throughLink = facts.kind == Kind::newFile && !facts.linkTarget.empty();
  const std::string label = throughLink ? "  the folder the link leads into" : "  its folder";
  if (facts.kind == Kind::missingFolder || (throughLink && facts.createCode == code::pathNotFound)) {
    report.fact(label, "does not exist");
  } else {
    report.fact(label, facts.folderWritable ? "exists and can be written" : "exists but cannot be written");
  }
}

// What a write to a display file depends on that only the write shows; empty
// when nothing does: a file's room is known beforehand, and the null device takes
// anything.
std::string writeCondition(const UsedFile& display) {
  switch (display.facts.kind) {
    case PathFacts::Kind::fifo: return "something has the FIFO open for reading then";
    case PathFacts::Kind::deviceFile: return "the device takes it";
    case PathFacts::Kind::device: return deviceNamed(display.path) == Device::nullDevice ? "" : "the device takes it";
    default: return "";
  }
}

// The first condition of the files the run writes.
std::string writeCondition(const CheckingPlatform& run) {
  for (const UsedFile& use : run.files) {
    if (use.role != FileRole::displayFile) continue;
    if (std::string condition = writeCondition(use); !condition.empty()) return condition;
  }
  return "";
}

// The system's words, and for a write past the room the file has, the sizes.
std::string writeFailureText(const UsedFile* display, const RunError& error) {
  std::string reason = reasonText(display, error);
  if (display == nullptr || display->facts.createCode != 0 || !display->facts.writeLimit) return reason;
  const WriteLimit& limit = *display->facts.writeLimit;
  if (display->written.size() <= limit.bytes) return reason;
  return reason + " (the display file is " + counted(display->written.size(), "byte") + "; " + limit.what + " allows " +
         std::to_string(limit.bytes) + ")";
}

// One file the run writes: what the path names, its folder, and what is beside it.
void displayFileFacts(Report& report, const UsedFile& display) {
  fileFacts(report, "Display file", display, display.failed);
  folderFact(report, display.facts);
  choices(report, display);
  for (const std::string& leftover : display.facts.leftovers) {
    report.warning(quoted(leftover) +
                   " was left beside the display file by a run that was stopped before it put its own in place; "
                   "the next run removes it");
  }
}

bool displayFileStep(Report& report, const FinishedRun& done) {
  for (const UsedFile& use : done.run.files) {
    if (use.role == FileRole::displayFile) displayFileFacts(report, use);
  }
  const UsedFile* last = lastUse(done.run, FileRole::displayFile);
  if (done.record.failure) {
    failure(report, "writing the display file", last, writeFailureText(last, done.error), done.run);
    return false;
  }
  standardOutputFact(report, done.run);
  greeting(report, firstUse(done.run, FileRole::displayFile)->written);
  report.line("");
  if (!done.writeCondition.empty()) {
    report.line("A run would write the display file, if " + done.writeCondition + ".");
    // Exit status 0 is the check's promise that a run writes the display file.
    report.line("Whether it does shows only when a run writes it, so the check's exit status is 1, not 0.");
  } else {
    report.line(kRunWouldWrite);
  }
  return true;
}

// Where the check ran and as whom: what its lookups and permission tests stand for.
void checkedAs(Report& report, PathInspector& inspector) {
  const std::string folder = inspector.workingFolder();
  report.fact("Working folder", folder.empty() ? "unknown" : quoted(folder));
  if (const std::string user = inspector.userName(); !user.empty()) report.fact("Checked as", quoted(user));
  if (inspector.runsAsRoot()) {
    report.warning(
        "checked as root, whom no permission stops: run the check as the board's user to test "
        "that user's permissions");
  }
}

}  // namespace

CheckReport setupCheck(Platform& system, PathInspector& inspector, DisplayFormats formats) {
  CheckingPlatform run(system, inspector);
  RunRecord record;
  int status = RunSequence(run, record, formats);
  const FinishedRun done{system, run, record, record.failure.value_or(RunError{0}), writeCondition(run)};
  Report report;
  checkedAs(report, inspector);
  static_cast<void>(configurationStep(report, done) && dropFileStep(report, done) && countStep(report, done) &&
                    displayFileStep(report, done));
  if (!done.writeCondition.empty()) status = kFailed;
  return CheckReport{report.take(), status};
}

}  // namespace solvarin
