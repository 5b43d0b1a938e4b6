#include "output/greeting.h"

#include "output/colours.h"
#include "text/text.h"
#include "version.h"

namespace solvarin {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlankLine = "   ";
// What a control byte of the caller's name is shown as, where a terminal would obey it.
constexpr char kControlStandIn = '?';

// "@X" codes are the board's colours: background then foreground digit of a PC text
// attribute; 0E is yellow on black, 07 light grey on black. The board's form keeps
// them as plain characters for the board to interpret.
struct Colour {
  const char* boardCode;
  int background;
  int foreground;
};
constexpr Colour kYellow{"@X0E", 0, 14};
constexpr Colour kLightGrey{"@X07", 0, 7};

std::string colourIn(GreetingForm form, const Colour& colour) {
  switch (form) {
    case GreetingForm::board: return colour.boardCode;
    case GreetingForm::ansi: return colourSequence(colour.background, colour.foreground);
    case GreetingForm::plain: return "";
  }
  return "";
}

std::string nameIn(GreetingForm form, std::string_view callerName) {
  std::string name(callerName);
  if (form == GreetingForm::board) return name;
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = kControlStandIn;
  }
  return name;
}

}  // namespace

std::string_view versionLine() {
  return "   SOLVARIN v" SOLVARIN_VERSION " - Copyright (C) 2026 The Solvarin Developers";
}

std::string greetingText(GreetingForm form, std::string_view callerName, float daysOld) {
  // Room for the whole file at once: the fixed lines, the colours, the longest number
  // text and the name.
  std::string text;
  text.reserve(224 + callerName.size());
  const auto line = [&text](std::string_view piece) {
    text += piece;
    text += kLineEnd;
  };
  line(kBlankLine);
  line(kBlankLine);
  text += colourIn(form, kYellow);
  text += "Congratulations, ";
  text += nameIn(form, callerName);
  text += "!  You are";
  text += numberText(daysOld);
  line("days old today.");
  line(colourIn(form, kLightGrey));
  line(versionLine());
  line(kBlankLine);
  line(kBlankLine);
  if (form == GreetingForm::ansi) text += kColourReset;
  return text;
}

std::string_view displayFileName(GreetingForm form) {
  switch (form) {
    case GreetingForm::board: return "SOLVARIN.BBS";
    case GreetingForm::ansi: return "SOLVARIN.ANS";
    case GreetingForm::plain: return "SOLVARIN.ASC";
  }
  return "";
}

namespace {

void writeDisplayFile(Platform& platform, std::string_view outputDir, GreetingForm form, std::string_view callerName,
                      float daysOld) {
  const std::string text = greetingText(form, callerName, daysOld);
  const FileHandle file = platform.createForWriting(std::string(outputDir) + std::string(displayFileName(form)));
  platform.writeBytes(file, text);
  platform.closeFile(file);
}

}  // namespace

void GreetingWriter(Platform& platform, std::string_view outputDir, std::string_view callerName, float daysOld,
                    DisplayFormats formats) {
  writeDisplayFile(platform, outputDir, GreetingForm::board, callerName, daysOld);
  if (formats.ansi) writeDisplayFile(platform, outputDir, GreetingForm::ansi, callerName, daysOld);
  if (formats.ascii) writeDisplayFile(platform, outputDir, GreetingForm::plain, callerName, daysOld);
  if (formats.toStandardOutput) {
    platform.writeToStandardOutput(greetingText(GreetingForm::ansi, callerName, daysOld));
  }
}

}  // namespace solvarin
