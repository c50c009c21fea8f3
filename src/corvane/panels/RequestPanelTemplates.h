#pragma once
// The templates of the panels that take places from the image view (motion, radial and zoom
// blur, vignette, lens flare, offset), of the page curl panel and of the panels with a fill
// chooser (texture, displace).
namespace OndixCorvane {

void InstallRequestPanelTemplates();

} // namespace OndixCorvane
