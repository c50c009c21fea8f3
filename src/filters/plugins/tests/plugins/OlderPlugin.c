/* An older plug-in: a category block and a name block of id 3, and the entry point that id
   names. */
#include <stdint.h>

struct __attribute__((packed)) OlderText {
    uint8_t version[2];
    uint8_t length;
    char text[11];
};

__attribute__((section(".rsrc.PIMI.3"), used)) static const struct OlderText olderCategory = {{1, 0}, 11, "Older Tests"};
__attribute__((section(".rsrc._8BFM.3"), used)) static const struct OlderText olderName = {{1, 0}, 11, "Older Blurs"};

void ENTRYPOINT3(void) {}
