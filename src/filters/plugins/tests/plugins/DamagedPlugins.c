/* Built twice: with DAMAGED_LIST, a property list whose second property claims more bytes
   than its block holds; without, a file that exports an entry point and carries no blocks. */
#include "TestPluginResources.h"

#ifdef DAMAGED_LIST
struct __attribute__((packed)) DamagedList {
    uint8_t header[6];
    uint32_t count;
    struct TestPropertyHeader categoryHeader;
    uint8_t categoryLength;
    char category[sizeof(TEST_CATEGORY) - 1];
    struct TestPropertyHeader nameHeader;
    char name[4];
};
__attribute__((section(".rsrc.PIPL.1"), used)) static const struct DamagedList damagedList = {
    {1, 0, 0, 0, 0, 0}, 2, TEST_PROPERTY('c', 'a', 't', 'g', sizeof(TEST_CATEGORY)), sizeof(TEST_CATEGORY) - 1,
    TEST_CATEGORY, TEST_PROPERTY('n', 'a', 'm', 'e', 4000), "Dam"};
#endif

void InvertEntry(void) {}
