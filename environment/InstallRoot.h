#pragma once
// The framework's folders include this by its former place; the functions
// live in the Qt-free environment/ini, which the analysis server links too.

#include "environment/ini/InstallRoot.h"
