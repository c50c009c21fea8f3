/* One filter of the category the build names, for the order of categories. */
#include "TestPluginResources.h"

TEST_PROPERTY_LIST(1, "Sorted", "SortedEntry");

void SortedEntry(void) {}
