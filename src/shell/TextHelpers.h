#pragma once
// The text helpers are common to the whole program; kept here for the shell's includes.
#include "common/TextHelpers.h"
