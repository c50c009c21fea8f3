#pragma once
// The "Plugin Filters" submenu and its items: plug-in i of the plug-in list runs as command
// kFirstPluginId + i, up to kLastPluginId.
constexpr int kPluginMenuId = 40000;
constexpr int kFirstPluginId = 40001;
constexpr int kLastPluginId = 40999;
