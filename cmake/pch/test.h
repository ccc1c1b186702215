// Precompiled for the tests of windows. Qt Test stays out: its macros differ per test folder.
#pragma once
#include "ui.h"
#include <QTemporaryDir>
