/*
 * Gives out the one GlobalStore, made when first asked for.
 */
#include "Store/GlobalStore.h"

GlobalStore& GlobalStore::sharedStore()
{
    static GlobalStore store;
    return store;
}
