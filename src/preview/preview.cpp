#include "preview/preview.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "output/colours.h"

namespace solvarin {

namespace {

// Code page 437's glyphs for the control bytes 00h to 1Fh, as Unicode (00h blank).
constexpr std::array<std::uint16_t, 32> kCodePage437Low = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr std::uint16_t kCodePage437Delete = 0x2302;  // 7Fh, a house

// Code page 437, the PC's own character set, from 80h to FFh, as Unicode.
constexpr std::array<std::uint16_t, 128> kCodePage437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Whether the bytes, fewer than four, could be the start of a colour code.
bool mayStartColourCode(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[1] != 'X' && bytes[1] != 'x') return false;
  if (bytes.size() >= 3 && hexDigit(bytes[2]) < 0) return false;
  return true;
}

bool isColourCode(std::string_view bytes) {
  return bytes.size() >= 4 && bytes[0] == '@' && (bytes[1] == 'X' || bytes[1] == 'x') && hexDigit(bytes[2]) >= 0 &&
         hexDigit(bytes[3]) >= 0;
}

// CR and LF are the terminal's own; every other byte is shown as its PC glyph.
std::uint32_t glyphOf(unsigned char c) {
  if (c < 0x20 && c != '\r' && c != '\n') return kCodePage437Low[c];
  if (c == 0x7F) return kCodePage437Delete;
  if (c >= 0x80) return kCodePage437High[c - 0x80u];
  return c;
}

void appendCharacter(std::string& out, unsigned char c) { appendUtf8(out, glyphOf(c)); }

// Renders from the start of `bytes` and returns how many were taken: all of them
// at the end of the file, else all but a code or a CR that the next piece may end.
std::size_t renderBytes(DisplayRenderer& renderer, std::string_view bytes, bool atEnd, std::string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    if (isColourCode(rest)) {
      if (renderer.colours) {
        out += colourSequence(hexDigit(rest[2]), hexDigit(rest[3]));
        renderer.coloured = true;
      }
      i += 4;
      continue;
    }
    const bool mayEndLater =
        (rest[0] == '@' && rest.size() < 4 && mayStartColourCode(rest)) || (rest[0] == '\r' && rest.size() == 1);
    if (mayEndLater && !atEnd) break;
    if (rest[0] == '\r' && rest.size() > 1 && rest[1] == '\n') {
      ++i;  // CR LF is the terminal's own line end
      continue;
    }
    appendCharacter(out, static_cast<unsigned char>(rest[0]));
    ++i;
  }
  return i;
}

}  // namespace

std::string renderPiece(DisplayRenderer& renderer, std::string_view bytes) {
  std::string joined;
  if (!renderer.held.empty()) {
    joined = renderer.held + std::string(bytes);
    bytes = joined;
  }
  std::string out;
  const std::size_t taken = renderBytes(renderer, bytes, false, out);
  renderer.held.assign(bytes.substr(taken));
  return out;
}

std::string renderEnd(DisplayRenderer& renderer) {
  std::string out;
  renderBytes(renderer, renderer.held, true, out);
  renderer.held.clear();
  if (renderer.coloured) out += kColourReset;
  renderer.coloured = false;
  return out;
}

std::string renderDisplayFile(std::string_view bytes, bool colours) {
  DisplayRenderer renderer{colours, false, {}};
  std::string out = renderPiece(renderer, bytes);
  return out + renderEnd(renderer);
}

bool coloursWanted(bool outputIsTerminal, const char* noColor, const char* term) {
  const bool noColorSet = noColor != nullptr && noColor[0] != '\0';
  const bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
  return outputIsTerminal && !noColorSet && !dumb;
}

}  // namespace solvarin
