/* Test plug-ins that misbehave towards the program by writing to the runner's socket
   (descriptor 3) behind the runner's back, and one that reports the limits it runs under.
   The message kinds are those of the runner's protocol: 2 progress, 3 colour request, 5 result.
   Half Header      sends 4 of a message header's 8 bytes, then waits for ever;
   Huge Claim       sends a header claiming a 64 MB payload, then waits for ever;
   Colour Flood     sends colour requests without end and never reads an answer;
   Result And Stay  sends a successful result, then waits for ever;
   Session Spinner  starts a process in a new session that spins without end, writes its
                    number to the file the environment's LUMVEX_TEST_SPINNER_FILE names, then
                    stalls as Half Header does;
   Limits           leaves in its parameters handle its address space limit, its processor
                    time limit (64 bits each) and its OOM score adjustment (64 bits). */
#include "TestPluginResources.h"
#include "src/filters/plugins/PluginProtocol.h"

#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST_PROPERTY_LIST(16200, "Half Header", "HalfHeaderEntry");
TEST_PROPERTY_LIST(16201, "Huge Claim", "HugeClaimEntry");
TEST_PROPERTY_LIST(16202, "Colour Flood", "ColourFloodEntry");
TEST_PROPERTY_LIST(16203, "Result And Stay", "ResultAndStayEntry");
TEST_PROPERTY_LIST(16204, "Limits", "LimitsEntry");
TEST_PROPERTY_LIST(16205, "Session Spinner", "SessionSpinnerEntry");

enum { kSocket = 3 };

static void WaitForEver(void)
{
    for (;;) pause();
}

static void Send(const void* bytes, size_t size)
{
    if (write(kSocket, bytes, size) != (ssize_t)size) WaitForEver();
}

void HalfHeaderEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)r, (void)data;
    *result = kPluginNoError;
    if (selector != kPluginSelectorStart) return;
    const uint32_t kind = 2;
    Send(&kind, 4);
    WaitForEver();
}

void HugeClaimEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)r, (void)data;
    *result = kPluginNoError;
    if (selector != kPluginSelectorStart) return;
    const uint32_t header[2] = {2, 64u << 20};
    Send(header, sizeof header);
    WaitForEver();
}

void ColourFloodEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)r, (void)data;
    *result = kPluginNoError;
    if (selector != kPluginSelectorStart) return;
    const uint8_t request[11] = {3, 0, 0, 0, 3, 0, 0, 0, 10, 20, 30};
    for (;;) Send(request, sizeof request);
}

void ResultAndStayEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)r, (void)data;
    *result = kPluginNoError;
    if (selector != kPluginSelectorStart) return;
    /* Result 0, then an empty parameters block and an empty data block. */
    const uint32_t message[5] = {5, 12, 0, 0, 0};
    Send(message, sizeof message);
    WaitForEver();
}

void LimitsEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector != kPluginSelectorStart) return;
    struct rlimit address, cpu;
    getrlimit(RLIMIT_AS, &address);
    getrlimit(RLIMIT_CPU, &cpu);
    long long score = 0;
    FILE* file = fopen("/proc/self/oom_score_adj", "r");
    if (file) {
        if (fscanf(file, "%lld", &score) != 1) score = 0;
        fclose(file);
    }
    const uint64_t values[3] = {address.rlim_cur, cpu.rlim_cur, (uint64_t)score};
    r->parameters = r->handleProcs->newHandle(sizeof values);
    memcpy(r->handleProcs->lock(r->parameters, 0), values, sizeof values);
    const PluginRect none = {0, 0, 0, 0};
    r->inRect = r->outRect = none;
}

/* The spinner is started by a child that leaves its session and ends, so nothing of the
   runner's own session or process group holds the spinner. */
static void StartSessionSpinner(void)
{
    const pid_t starter = fork();
    if (starter == 0) {
        setsid();
        const pid_t spinner = fork();
        if (spinner == 0)
            for (;;) {
            }
        const char* path = getenv("LUMVEX_TEST_SPINNER_FILE");
        FILE* file = path ? fopen(path, "w") : NULL;
        if (file) {
            fprintf(file, "%d\n", (int)spinner);
            fclose(file);
        }
        _exit(0);
    }
    waitpid(starter, NULL, 0);
}

void SessionSpinnerEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)r, (void)data;
    *result = kPluginNoError;
    if (selector != kPluginSelectorStart) return;
    StartSessionSpinner();
    const uint32_t kind = 2;
    Send(&kind, 4);
    WaitForEver();
}
