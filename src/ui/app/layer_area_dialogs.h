#pragma once
// The shell's size dialogs as the layer panel's Stretch, Expand, Contract and Homogenization use them.
#include <cstdint>
#include <string>

#include "ui/panels/layer/layer_area_commands.h"

namespace zenk {

class CFormRegistry;

class CShellAreaDialogs final : public ILayerAreaDialogs {
 public:
  explicit CShellAreaDialogs(CFormRegistry& forms) : forms_(forms) {}

  bool AskLayerSize(std::int32_t width, std::int32_t height, std::int32_t dpi, double& newWidth,
                    double& newHeight) override;
  bool AskAmount(std::int32_t titleMessage, std::int32_t dpi, std::int32_t& amount) override;
  bool AskDensity(std::uint32_t foreColor, std::u16string& valueText) override;

 private:
  CFormRegistry& forms_;
};

}  // namespace zenk
