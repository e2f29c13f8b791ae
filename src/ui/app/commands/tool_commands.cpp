// The Tool commands. Rows join as their operations land; until then their items stay disabled.
#include "ui/app/commands/command_table.h"

namespace zenk {

std::span<const TCommand> ToolCommands() {
  return {};
}

}  // namespace zenk
