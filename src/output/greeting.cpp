#include "output/greeting.h"

#include <string>

#include "text/text.h"
#include "version.h"

namespace solvarin {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlankLine = "   ";

}  // namespace

std::string_view versionLine() {
  return "   SOLVARIN v" SOLVARIN_VERSION " - Copyright (C) 2026 The Solvarin Developers";
}

void GreetingWriter(Platform& platform, std::string_view outputDir, std::string_view callerName, float daysOld) {
  // Room for the whole file at once: the fixed lines, the longest number text and the name.
  std::string text;
  text.reserve(192 + callerName.size());
  const auto line = [&text](std::string_view piece) {
    text += piece;
    text += kLineEnd;
  };
  line(kBlankLine);
  line(kBlankLine);
  // "@X" codes are the board's colours: background then foreground digit of a PC
  // text attribute; 0E is yellow on black, 07 light grey on black. They are written
  // as plain characters for the board to interpret.
  text += "@X0ECongratulations, ";
  text += callerName;
  text += "!  You are";
  text += numberText(daysOld);
  line("days old today.");
  line("@X07");
  line(versionLine());
  line(kBlankLine);
  line(kBlankLine);

  const FileHandle file = platform.createForWriting(std::string(outputDir) + "SOLVARIN.BBS");
  platform.writeBytes(file, text);
  platform.closeFile(file);
}

}  // namespace solvarin
