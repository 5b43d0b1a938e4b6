#include "input/config.h"

#include "input/item_reader.h"

namespace solvarin {

RunConfig readConfig(Platform& platform) {
  const FileHandle file = platform.openForReading(kConfigFileName);
  // Directories are read whole: a path is never cut, so neither is its item.
  ItemReader reader(platform, file, ItemReader::Length::whole);
  for (int item = 1; item < kDropDirItem; ++item) reader.readItem();
  RunConfig config;
  config.dropDir = reader.readItem();
  config.outputDir = reader.readItem();
  platform.closeFile(file);
  return config;
}

}  // namespace solvarin
