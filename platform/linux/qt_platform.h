#pragma once
// The Qt 6 shell's ports, one concern per header.
#include "platform/linux/linux_glass.h"
#include "platform/linux/linux_hooks.h"
#include "platform/linux/qt_fonts.h"
#include "platform/linux/qt_glyphs.h"
#include "platform/linux/qt_messages.h"
#include "platform/linux/qt_sound.h"
#include "platform/linux/qt_timers.h"
#include "platform/linux/qt_widgets.h"
#include "platform/linux/qt_windows.h"
#include "platform/ports.h"
