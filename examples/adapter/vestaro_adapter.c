/*
 * A minimal host adapter for Vestaro.
 *
 * An engine that was not built for Vestaro does not export the host table itself. Its plug-in
 * framework, or a small library like this one that the framework loads before Vestaro, exports
 * it instead: `vestaroHostTable`, filled before Vestaro is loaded and valid until it is unloaded.
 * Vestaro looks for the table in the game program first, then in every other module of the
 * process (see docs/hosts.md).
 *
 * A real adapter implements each function below over its engine's own records: where the party
 * lives, how a hero's equipment is kept, how the engine loads a picture. This one forwards to the
 * operations that the program loading it hands over in vestaroAdapterStart, so that the project's
 * tests can load and run it like any other adapter.
 *
 * Build it as a shared library (a DLL on Windows) exporting `vestaroHostTable` and your start
 * function; compile as C99 or later with include/vestaro/host_binding.h on the include path.
 */
#include <stddef.h>

#include "vestaro/host_binding.h"

#if defined(_WIN32)
#define ADAPTER_EXPORT __declspec(dllexport)
#else
#define ADAPTER_EXPORT __attribute__((visibility("default")))
#endif

/* The table Vestaro binds to: all zero (and so ignored) until the adapter has started. */
ADAPTER_EXPORT VestaroHostTable vestaroHostTable;

/* The engine's side, as this example reaches it. */
static const VestaroHostTable* engine;

static HeroRecord* partyMember(void* context, int32_t position) {
    (void)context;
    return engine->partyMember(engine->context, position);
}

static const HeroTemplate* heroTemplate(void* context, int32_t heroId) {
    (void)context;
    return engine->heroTemplate(engine->context, heroId);
}

static const BattlerSet* battlerSet(void* context, int32_t id) {
    (void)context;
    return engine->battlerSet(engine->context, id);
}

static int32_t battlerSetCount(void* context) {
    (void)context;
    return engine->battlerSetCount(engine->context);
}

static int32_t itemCount(void* context) {
    (void)context;
    return engine->itemCount(engine->context);
}

static PaletteImage* createImage(void* context) {
    (void)context;
    return engine->createImage(engine->context);
}

static void loadPicture(void* context, PaletteImage* image, const HostString* path, uint8_t flag) {
    (void)context;
    engine->loadPicture(engine->context, image, path, flag);
}

static void destroyImage(void* context, PaletteImage* image) {
    (void)context;
    engine->destroyImage(engine->context, image);
}

static HostString* makeString(void* context, const char* bytes, int32_t length) {
    (void)context;
    return engine->makeString(engine->context, bytes, length);
}

static void releaseString(void* context, HostString* string) {
    (void)context;
    engine->releaseString(engine->context, string);
}

/*
 * Called by the loading program once, before it loads Vestaro. Fills the table; returns 1 when the
 * table is ready, 0 (leaving it empty) when the engine's operations are missing or of another
 * version. A real adapter does this from its own start-up instead, from whatever its framework
 * calls first.
 */
ADAPTER_EXPORT int vestaroAdapterStart(const VestaroHostTable* engineOperations) {
    if (engineOperations == NULL || engineOperations->version != VESTARO_HOST_API_VERSION ||
        engineOperations->structSize < sizeof(VestaroHostTable))
        return 0;
    engine = engineOperations;

    vestaroHostTable.context = NULL;
    vestaroHostTable.partyMember = partyMember;
    vestaroHostTable.heroTemplate = heroTemplate;
    vestaroHostTable.battlerSet = battlerSet;
    vestaroHostTable.battlerSetCount = battlerSetCount;
    vestaroHostTable.itemCount = itemCount;
    vestaroHostTable.createImage = createImage;
    vestaroHostTable.loadPicture = loadPicture;
    vestaroHostTable.destroyImage = destroyImage;
    vestaroHostTable.makeString = makeString;
    vestaroHostTable.releaseString = releaseString;
    /* Last: Vestaro accepts the table only once these two are set. */
    vestaroHostTable.structSize = sizeof(VestaroHostTable);
    vestaroHostTable.version = VESTARO_HOST_API_VERSION;
    return 1;
}
