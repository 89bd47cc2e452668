/*
 * Vestaro host binding.
 *
 * The one contract between the Vestaro plug-in module and the program that hosts it. The host owns
 * every record declared here; the plug-in reads them, draws into pose images, and keeps no pointer
 * past the callback in which it obtained it.
 *
 * Binding: the hosting process exports one object of type VestaroHostTable under the C name given by
 * VESTARO_HOST_TABLE_SYMBOL ("vestaroHostTable"), as data, not as a function: from the game program
 * itself, or from a library loaded before the module (an engine's plug-in framework, or a small
 * adapter it loads first). The module looks it up once, when it is loaded: on Windows in the game
 * program first, then in every other module of the process in the order they were loaded
 * (GetProcAddress on each); on POSIX with dlsym(RTLD_DEFAULT, ...), which sees the program and the
 * libraries in the global scope, so a library providing the table is opened with RTLD_GLOBAL. The
 * first export found is used. The table must be filled before the module is loaded and must stay
 * valid, with its library loaded, until the module is unloaded. docs/hosts.md shows an adapter. A table that is absent, whose `version` differs from
 * VESTARO_HOST_API_VERSION or whose `structSize` is smaller than sizeof(VestaroHostTable) is ignored:
 * the plug-in then sees an empty party, no battler sets and both counts 0, and loading still succeeds.
 *
 * Every function pointer of the table must be set. Each receives the table's `context` first.
 *
 * Module exports (the plug-in's side), undecorated C names:
 *   int32_t linkVersion;                         data word, holds 3
 *   void    onInitFinished(void);                 after the host's own start-up; loads the rules
 *   void    onFrame(int32_t sceneCode);           every frame; 2 is the battle scene
 *   bool    onComment(const char* text,           each comment command an event runs: `text` is the
 *                     const char* command);        whole comment (not read), `command` its name as a
 *                                                  zero-terminated byte string; returns false for
 *                                                  "vestaro_update" after repainting, true otherwise
 * Their types are VestaroInitFinishedFn, VestaroFrameFn and VestaroCommentFn below. On 32-bit
 * Windows the callbacks use the C calling convention (__cdecl).
 *
 * Threads: the host calls the callbacks on one thread, its game thread, one call at a time, and the
 * plug-in calls the table's functions only from inside a callback, on that thread. The plug-in
 * starts no threads and takes no locks; nothing here may be called from two threads at once.
 *
 * This header compiles as C99 and as C++.
 */
#ifndef VESTARO_HOST_BINDING_H
#define VESTARO_HOST_BINDING_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VESTARO_HOST_API_VERSION 1u
#define VESTARO_HOST_TABLE_SYMBOL "vestaroHostTable"
#define VESTARO_LINK_VERSION 3

#define VESTARO_POSE_COUNT 32        /* poses of a battler set */
#define VESTARO_POSE_IMAGE_COUNT 64  /* 0..31 poses, 32..63 their mirrored copies */
#define VESTARO_POSE_WIDTH 144       /* a pose is the 144 x 48 strip of one row of its sheet: */
#define VESTARO_POSE_HEIGHT 48       /* sheet row r covers pixel rows 48r..48r+47 */
#define VESTARO_PARTY_SIZE 4         /* party positions 0..3 */
#define VESTARO_PALETTE_SIZE 256

/* The exported callbacks. */
typedef void (*VestaroInitFinishedFn)(void);
typedef void (*VestaroFrameFn)(int32_t sceneCode);
typedef bool (*VestaroCommentFn)(const char* text, const char* command);

/* A host string: `length` bytes at `bytes`, not necessarily zero-terminated. A null HostString
 * pointer ("none") is the empty string. */
typedef struct HostString {
    const char* bytes;
    int32_t length;
} HostString;

typedef struct PaletteColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
} PaletteColor;

/* An 8-bit palette-indexed picture. Pixel (x, y) is pixels[y * width + x]. `pixels` holds
 * width * height bytes and may be null when either is 0. Width and height are never negative. */
typedef struct PaletteImage {
    uint8_t* pixels;
    PaletteColor* palette; /* VESTARO_PALETTE_SIZE entries; read only by the host */
    int32_t width;
    int32_t height;
    uint8_t loadSetting; /* written by the plug-in before each picture load */
} PaletteImage;

/* One pose of a battler set: the strip of `sheetRow` in the sheet file named `sheetName`. */
typedef struct PoseDef {
    const HostString* sheetName; /* file name without folder or extension; none = no sheet */
    int32_t sheetRow;            /* the strip's top edge lies at y = sheetRow * VESTARO_POSE_HEIGHT */
    uint8_t kindFlag;            /* non-zero: not a sheet strip, left untouched */
} PoseDef;

typedef struct BattlerSet {
    const PoseDef* poses; /* poseCount entries, indexed from 0 */
    int32_t poseCount;
} BattlerSet;

typedef struct HeroTemplate {
    int32_t defaultBattlerSet;
} HeroTemplate;

/* A party member. Item ids are signed 16-bit, kept in the order weapon, shield, armor, helmet,
 * accessory. A null entry of poseImages means the hero has no image at that position. */
typedef struct HeroRecord {
    int32_t heroId;
    int16_t weapon;
    int16_t shield;
    int16_t armor;
    int16_t helmet;
    int16_t accessory;
    int32_t battlerSetOverride; /* 0 = none: the template's default battler set applies */
    PaletteImage* poseImages[VESTARO_POSE_IMAGE_COUNT];
} HeroRecord;

/* The host's operations. Ownership and "nothing found" results:
 *  partyMember     the record at party position 0..VESTARO_PARTY_SIZE - 1, owned by the host;
 *                  null for an empty or unknown position.
 *  heroTemplate    the template of that hero id, owned by the host; null when there is none.
 *  battlerSet      the battler set of that id, owned by the host; null when there is none.
 *  battlerSetCount number of entries in the battler-set table; 0 when there is no table.
 *  itemCount       number of entries in the item table; 0 when there is no table.
 *  createImage     a new, empty image owned by the caller until destroyImage; null if the host
 *                  cannot make one.
 *  loadPicture     replaces the image's size and pixels with the picture at `path` (a relative path
 *                  with the platform's separator, resolved against the current directory), as
 *                  palette indices. A picture that cannot be decoded leaves the image 0 x 0.
 *                  `flag` is the host's own loader option; the plug-in passes 1.
 *  destroyImage    frees an image made by createImage; null is ignored.
 *  makeString      a new host string holding a copy of `length` bytes; released with releaseString.
 *  releaseString   frees a string made by makeString; null is ignored.
 */
typedef struct VestaroHostTable {
    uint32_t version;    /* VESTARO_HOST_API_VERSION */
    uint32_t structSize; /* sizeof(VestaroHostTable) as the host was built */
    void* context;

    HeroRecord* (*partyMember)(void* context, int32_t position);
    const HeroTemplate* (*heroTemplate)(void* context, int32_t heroId);
    const BattlerSet* (*battlerSet)(void* context, int32_t id);
    int32_t (*battlerSetCount)(void* context);
    int32_t (*itemCount)(void* context);

    PaletteImage* (*createImage)(void* context);
    void (*loadPicture)(void* context, PaletteImage* image, const HostString* path, uint8_t flag);
    void (*destroyImage)(void* context, PaletteImage* image);

    HostString* (*makeString)(void* context, const char* bytes, int32_t length);
    void (*releaseString)(void* context, HostString* string);
} VestaroHostTable;

#ifdef __cplusplus
}
#endif

#endif /* VESTARO_HOST_BINDING_H */
