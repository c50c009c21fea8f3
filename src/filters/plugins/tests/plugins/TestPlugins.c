/* The test plug-ins: five filters of the category "Lumvex Tests" in one file. */
#include "TestPluginResources.h"

TEST_PROPERTY_LIST(16000, "Invert", "InvertEntry");
TEST_PROPERTY_LIST(16001, "Sampler", "SamplerEntry");
TEST_PROPERTY_LIST(16002, "Overrun", "OverrunEntry");
TEST_PROPERTY_LIST(16003, "Crash", "CrashEntry");
TEST_PROPERTY_LIST(16004, "Hang", "HangEntry");

void InvertEntry(void) {}
void SamplerEntry(void) {}
void OverrunEntry(void) {}
void CrashEntry(void) {}
void HangEntry(void) {}
