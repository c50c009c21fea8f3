/* The host protocol between the program and a filter plug-in: the filter record the host fills,
   the selectors it calls the plug-in's entry point with, the error codes and the callback
   tables. Plug-ins are native shared objects built against this header; every structure is
   laid out by the C compiler with natural alignment on 64-bit Linux, and the record is padded
   to the 552 bytes that stored parameter blocks hold. */
#ifndef LUMVEX_PLUGIN_PROTOCOL_H
#define LUMVEX_PLUGIN_PROTOCOL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum PluginSelector {
    kPluginSelectorAbout = 0,
    kPluginSelectorParameters = 1,
    kPluginSelectorPrepare = 2,
    kPluginSelectorStart = 3,
    kPluginSelectorContinue = 4,
    kPluginSelectorFinish = 5
};

enum PluginError {
    kPluginNoError = 0,
    kPluginParameterError = -50,
    kPluginMemoryFull = -108,
    kPluginNilHandle = -109,
    kPluginBadHandle = -111,
    kPluginUserCancelled = -128,
    kPluginCannotFilterImage = -30100,
    kPluginWrongImageMode = -30101,
    kPluginHostInsufficient = -30900
};

/* A rectangle of an image, in pixels; right and bottom are outside it. */
typedef struct PluginRect {
    int32_t top, left, bottom, right;
} PluginRect;

typedef struct PluginPoint {
    int32_t v, h;
} PluginPoint;

/* A handle: the address of a record holding the data block's address and the tag "OTOF". */
typedef struct PluginHandleRecord* PluginHandle;

typedef struct PluginBufferProcs {
    int16_t version; /* 2 */
    int16_t count;   /* 5 */
    int16_t (*allocate)(int32_t size, int32_t* bufferId);
    void* (*lock)(int32_t bufferId, uint8_t moveHigh);
    void (*unlock)(int32_t bufferId);
    void (*free)(int32_t bufferId);
    int32_t (*space)(void);
} PluginBufferProcs;

typedef struct PluginHandleProcs {
    int16_t version; /* 1 */
    int16_t count;   /* 7 */
    PluginHandle (*newHandle)(int32_t size);
    void (*dispose)(PluginHandle handle);
    int32_t (*getSize)(PluginHandle handle);
    int16_t (*setSize)(PluginHandle handle, int32_t size);
    void* (*lock)(PluginHandle handle, uint8_t moveHigh);
    void (*unlock)(PluginHandle handle);
    void (*recoverSpace)(int32_t size);
} PluginHandleProcs;

typedef struct PluginResourceProcs {
    int16_t version; /* 3 */
    int16_t count;   /* 4 */
    int16_t (*countResources)(uint32_t type);
    PluginHandle (*getResource)(uint32_t type, int16_t index);
    void (*deleteResource)(uint32_t type, int16_t index);
    int16_t (*addResource)(uint32_t type, PluginHandle data);
} PluginResourceProcs;

typedef struct PluginPropertyProcs {
    int16_t version; /* 1 */
    int16_t count;   /* 2 */
    int16_t (*getProperty)(uint32_t signature, uint32_t key, int32_t index, intptr_t* simple, PluginHandle* complex);
    int16_t (*setProperty)(uint32_t signature, uint32_t key, int32_t index, intptr_t simple, PluginHandle complex);
} PluginPropertyProcs;

/* One plane of bytes: the pixel at (row, column) of bounds is at
   data + (row - bounds.top) * rowBytes + (column - bounds.left) * columnBytes. */
typedef struct PluginImagePlane {
    void* data;
    PluginRect bounds;
    int32_t rowBytes;
    int32_t columnBytes;
} PluginImagePlane;

typedef struct PluginImageServicesProcs {
    int16_t version; /* 1 */
    int16_t count;   /* 2 */
    /* coords: one source column per destination pixel (the row is the destination row). */
    int16_t (*interpolate1D)(const PluginImagePlane* source, PluginImagePlane* destination, const PluginRect* area,
                             const int32_t* coords, int16_t method);
    /* coords: a source row and column per destination pixel, in 16.16 fixed point. */
    int16_t (*interpolate2D)(const PluginImagePlane* source, PluginImagePlane* destination, const PluginRect* area,
                             const int32_t* coords, int16_t method);
} PluginImageServicesProcs;

/* A mask in the chain of a pixel map; description 4 marks an inverted mask, 2 asks for a grey
   mat, 3 for a white one, any other non-zero for black. */
typedef struct PluginMaskDescription {
    struct PluginMaskDescription* next;
    void* data;
    int32_t rowBytes;
    int32_t columnBytes;
    int32_t maskDescription;
} PluginMaskDescription;

typedef struct PluginPixelMap {
    PluginRect bounds;
    int32_t imageMode;
    int32_t rowBytes;
    int32_t columnBytes;
    int32_t planeBytes;
    void* baseAddress;
    PluginMaskDescription* masks;
    int32_t maskPhaseRow;
    int32_t maskPhaseColumn;
} PluginPixelMap;

/* Where displayPixels draws: 32-bit pixels, blue, green, red, alpha, rows of rowBytes. */
typedef struct PluginDisplayTarget {
    uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t rowBytes;
} PluginDisplayTarget;

typedef struct PluginColorServicesInfo {
    int16_t selector;    /* 0: choose a colour */
    int16_t sourceSpace;
    int16_t resultSpace; /* -1 becomes 0 */
    int16_t components[4];
} PluginColorServicesInfo;

typedef struct PluginPlatformData {
    int32_t mainWindow;
} PluginPlatformData;

typedef struct PluginFilterRecord {
    int32_t serialNumber;
    uint8_t (*abortProc)(void);
    void (*progressProc)(int32_t done, int32_t total);
    PluginHandle parameters;
    PluginPoint imageSize;
    int16_t planes;
    PluginRect filterRect;
    uint16_t background[3];
    uint8_t backColor[4];
    int32_t maxSpace;
    int32_t bufferSpace;
    PluginRect inRect;
    int16_t inLoPlane, inHiPlane;
    PluginRect outRect;
    int16_t outLoPlane, outHiPlane;
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    uint8_t isFloating, haveMask, autoMask;
    PluginRect maskRect;
    void* maskData;
    int32_t maskRowBytes;
    uint32_t hostSig;
    void (*hostProc)(int16_t selector, intptr_t* data);
    int16_t imageMode;
    int32_t imageHRes, imageVRes; /* 16.16 */
    PluginPlatformData* platformData;
    PluginBufferProcs* bufferProcs;
    PluginResourceProcs* resourceProcs;
    void (*processEvent)(void* event);
    int16_t (*displayPixels)(const PluginPixelMap* source, const PluginRect* sourceRect, int32_t destinationRow,
                             int32_t destinationColumn, void* platformContext);
    PluginHandleProcs* handleProcs;
    uint8_t supportsDummyChannels, supportsAlternateLayouts;
    int16_t wantLayout, filterCase, dummyPlaneValue;
    int16_t (*advanceState)(void);
    uint8_t supportsAbsolute, wantsAbsolute;
    int16_t (*getPropertyObsolete)(uint32_t signature, uint32_t key, int32_t index, intptr_t* simple,
                                   PluginHandle* complex);
    uint8_t cannotUndo, supportsPadding;
    int16_t inputPadding, outputPadding, maskPadding;
    uint8_t samplingSupport;
    int32_t inputRate, maskRate; /* 16.16 */
    int16_t (*colorServices)(PluginColorServicesInfo* info);
    int16_t inLayerPlanes, inTransparencyMask, inLayerMasks, inInvertedLayerMasks, inNonLayerPlanes;
    int16_t outLayerPlanes, outTransparencyMask, outLayerMasks, outInvertedLayerMasks, outNonLayerPlanes;
    int16_t absLayerPlanes, absTransparencyMask, absLayerMasks, absInvertedLayerMasks, absNonLayerPlanes;
    int16_t inPreDummyPlanes, inPostDummyPlanes, outPreDummyPlanes, outPostDummyPlanes;
    int32_t inColumnBytes, inPlaneBytes, outColumnBytes, outPlaneBytes;
    PluginImageServicesProcs* imageServicesProcs;
    PluginPropertyProcs* propertyProcs;
    int16_t inTileHeight, inTileWidth;
    PluginPoint inTileOrigin;
    int16_t absTileHeight, absTileWidth;
    PluginPoint absTileOrigin;
    int16_t outTileHeight, outTileWidth;
    PluginPoint outTileOrigin;
    int16_t maskTileHeight, maskTileWidth;
    PluginPoint maskTileOrigin;
    int32_t depth;
    PluginPoint wholeSize;
    uint8_t reserved[552 - 452];
} PluginFilterRecord;

typedef void (*PluginEntryPoint)(int16_t selector, PluginFilterRecord* record, intptr_t* data, int16_t* result);

#ifdef __cplusplus
}
#endif

#endif
