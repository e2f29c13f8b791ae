#pragma once
// The layer panel's size and area commands: Stretch (the layer to a new size), Expand and Contract (the
// drawn area by some pixels) and Homogenization (every inked pixel to one density). Their dialogs are
// the shell's, shared with other commands; the main window hands them in through `ILayerAreaDialogs`,
// so that each command reads as one piece here: prepare, ask, check, record, work, refresh.
#include <cstdint>
#include <string>

namespace zenk {

class IPanelHost;

/// The shell's dialogs as these commands use them. Each returns false when the user cancelled.
class ILayerAreaDialogs {
 public:
  virtual ~ILayerAreaDialogs() = default;
  /// The image-size dialog in layer mode, opened on `width` x `height` at `dpi` with the dpi fixed;
  /// answers the new size in pixels as the dialog holds it (not yet rounded).
  virtual bool AskLayerSize(std::int32_t width, std::int32_t height, std::int32_t dpi, double& newWidth,
                            double& newHeight) = 0;
  /// The pixel-amount dialog under the engine message `titleMessage`, showing the last amount used.
  virtual bool AskAmount(std::int32_t titleMessage, std::int32_t dpi, std::int32_t& amount) = 0;
  /// The homogenization dialog, preset from the fore colour; answers the text of its value.
  virtual bool AskDensity(std::uint32_t foreColor, std::u16string& valueText) = 0;
};

/// The size a stretch asks for, each side rounded half away from zero and clamped to 1..32760.
void StretchedSize(double width, double height, std::int32_t& w, std::int32_t& h);
/// The density the text names, 255 for text that is not a whole number, clamped to 1..255.
std::uint8_t HomogenizeDensity(const std::u16string& valueText);

void EditStretchLayer(IPanelHost& host, ILayerAreaDialogs& dialogs);
void EditExpandLayer(IPanelHost& host, ILayerAreaDialogs& dialogs);
void EditContractLayer(IPanelHost& host, ILayerAreaDialogs& dialogs);
void EditHomogenizeLayer(IPanelHost& host, ILayerAreaDialogs& dialogs);

}  // namespace zenk
