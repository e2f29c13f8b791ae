// The Tool commands: one a tool, each selecting it through the toolbar as its button does.
#include <array>
#include <utility>

#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/panels/toolbar/tool_table.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk {
namespace {

// Builds one command for each row of the tool table, with the tool's index baked into its run and
// tick functions as a template argument. Selecting does nothing when there is no toolbar.
template <std::int32_t Index>
void SelectTool(TMainForm& main) {
  if (TFormToolbar* toolbar = main.ToolWindows().Find<TFormToolbar>()) toolbar->SelectTool(Index, true);
}

template <std::int32_t Index>
bool IsCurrentTool(TMainForm& main) {
  return ToolLabelIndexOf(main.ToolState()) == Index;
}

template <std::int32_t Index>
TCommand ToolCommand() {
  return {ToolRows()[Index].action, SelectTool<Index>, nullptr, IsCurrentTool<Index>};
}

template <std::size_t... Index>
std::array<TCommand, sizeof...(Index)> MakeToolCommands(std::index_sequence<Index...>) {
  return {ToolCommand<static_cast<std::int32_t>(Index)>()...};
}

}  // namespace

std::span<const TCommand> ToolCommands() {
  // Built on the first call and kept static because the returned span points into it; an ordinary
  // local would be gone by then.
  static const std::array<TCommand, kToolCount> commands =
      MakeToolCommands(std::make_index_sequence<kToolCount>());
  return commands;
}

}  // namespace zenk
