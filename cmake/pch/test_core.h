// Precompiled for the tests of logic only. Qt Test stays out: its macros differ per test folder.
#pragma once
#include "core.h"
#include <QTemporaryDir>
