#pragma once

#include "tribunal/QTEController.h"

// The repeated-press game ("下咽_干瞪眼"): each press is one goal step; its press button finds it by type.
class QTEController_3 : public QTEController {};
