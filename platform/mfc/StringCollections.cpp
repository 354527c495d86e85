/*
 * Registers the runtime class information of the string array and the string list, each with
 * CObject as its base.
 */
#include "platform/mfc/StringCollections.h"

IMPLEMENT_DYNAMIC(CStringArray, CObject)
IMPLEMENT_DYNAMIC(CStringList, CObject)
