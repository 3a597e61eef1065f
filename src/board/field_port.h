#pragma once
// The influence field lives in src/field; this name stays for the code that includes it.
#include "field/influence_field.h"
