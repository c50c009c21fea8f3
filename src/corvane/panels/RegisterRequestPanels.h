#pragma once
// Files with the panel factory, with their windows and templates: the panels that take places
// from the image view (motion, radial and zoom blur, vignette, lens flare, offset), the page
// curl panel and the panels with a fill chooser (texture, displace).
namespace OndixCorvane {

void RegisterRequestPanels();

} // namespace OndixCorvane
