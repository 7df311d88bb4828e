#pragma once
// The clock texts are common to the whole program; kept here for the shell's includes.
#include "common/TimeTexts.h"
