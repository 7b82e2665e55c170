#pragma once

#include "tribunal/QTEController.h"

// The dial game ("思考人生的意义_闭目养神"): each full clockwise turn is one goal step; its dial finds it by
// type.
class QTEController_4 : public QTEController {};
