/* Resource blocks of the test plug-ins, laid out as discovery reads them and placed in the
   sections it looks for. Little-endian integers, as on the machines the program runs on. */
#ifndef LUMVEX_TEST_PLUGIN_RESOURCES_H
#define LUMVEX_TEST_PLUGIN_RESOURCES_H

#include <stdint.h>

/* Packs four characters into one number with the first in the highest byte: 'n', 'a', 'm', 'e'
   gives 0x6E616D65, which a little-endian machine stores as 65 6D 61 6E, so the bytes in the
   section read "eman". The casts come before the shifts to keep the shift by 24 in unsigned
   arithmetic. */
#define TEST_CODE(a, b, c, d) (((uint32_t)(a) << 24) | ((uint32_t)(b) << 16) | ((uint32_t)(c) << 8) | (uint32_t)(d))
#ifndef TEST_CATEGORY
/* Applies only if nothing defined the category before this header was included. It must be a
   string literal, because the list measures it with sizeof, and at most 255 characters long to fit
   the length byte. The default has 12 characters and a sizeof of 13. */
#define TEST_CATEGORY "Lumvex Tests"
#endif
/* The image modes of the entries: 0x40 grey, 0x10 RGB. */
#ifndef TEST_MODES
#define TEST_MODES 0x50
#endif

/* Packing gives the header an alignment of 1, so it can follow text of any length without a gap.
   With the default category the name's header starts at offset 39: 6 + 4 bytes of list header, 16
   of property header, 1 length byte and 12 characters. */
struct __attribute__((packed)) TestPropertyHeader {
    /* The length counts the data after the header, not the header's own 16 bytes, so the next
       property starts 16 + length bytes further on. */
    uint32_t vendor, key, id, length;
};

/* Usable only as an initialiser, in the field order of TestPropertyHeader. A sizeof passed as
   length fits both kinds of text: for the name "Invert" its 7 is the length byte and 6 letters,
   the terminator being dropped from the array; for the entry "InvertEntry" its 12 is 11 letters
   and the terminator, which is stored. */
#define TEST_PROPERTY(a, b, c, d, length) {TEST_CODE('8', 'B', 'I', 'M'), TEST_CODE(a, b, c, d), 0, (uint32_t)(length)}

/* A property list of five properties: category, name, mode (TEST_MODES), entry point and
   the seven filter cases (every case: input and output handling 1, no flags). */
#define TEST_PROPERTY_LIST(ID, NAME, ENTRY)                                                                   \
    struct __attribute__((packed)) TestList##ID {                                                              \
        uint8_t header[6];                                                                                     \
        uint32_t count;                                                                                        \
        struct TestPropertyHeader categoryHeader;                                                              \
        uint8_t categoryLength;                                                                                \
        char category[sizeof(TEST_CATEGORY) - 1];                                                              \
        struct TestPropertyHeader nameHeader;                                                                  \
        uint8_t nameLength;                                                                                    \
        char name[sizeof(NAME) - 1];                                                                           \
        struct TestPropertyHeader modeHeader;                                                                  \
        uint8_t mode[4];                                                                                       \
        struct TestPropertyHeader entryHeader;                                                                 \
        char entry[sizeof(ENTRY)];                                                                             \
        struct TestPropertyHeader casesHeader;                                                                 \
        uint8_t cases[28];                                                                                     \
    };                                                                                                         \
    __attribute__((section(".rsrc.PIPL." #ID), used)) static const struct TestList##ID testList##ID = {       \
        {1, 0, 0, 0, 0, 0},                                                                                    \
        5,                                                                                                     \
        TEST_PROPERTY('c', 'a', 't', 'g', sizeof(TEST_CATEGORY)),                                              \
        sizeof(TEST_CATEGORY) - 1,                                                                             \
        TEST_CATEGORY,                                                                                         \
        TEST_PROPERTY('n', 'a', 'm', 'e', sizeof(NAME)),                                                       \
        sizeof(NAME) - 1,                                                                                      \
        NAME,                                                                                                  \
        TEST_PROPERTY('m', 'o', 'd', 'e', 4),                                                                  \
        {TEST_MODES, 0, 0, 0},                                                                                 \
        TEST_PROPERTY('w', 'x', '8', '6', sizeof(ENTRY)),                                                      \
        ENTRY,                                                                                                 \
        TEST_PROPERTY('f', 'i', 'c', 'i', 28),                                                                 \
        {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0},                 \
    }

#endif
