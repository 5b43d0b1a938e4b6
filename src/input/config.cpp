#include "input/config.h"

#include "input/item_reader.h"

namespace solvarin {

RunConfig readConfig(Platform& platform) {
  const FileHandle file = platform.openForReading("SOLVARIN.CFG");
  ItemReader reader(platform, file);
  reader.readItem();
  reader.readItem();
  RunConfig config;
  config.dropDir = reader.readItem();
  config.outputDir = reader.readItem();
  platform.closeFile(file);
  return config;
}

}  // namespace solvarin
