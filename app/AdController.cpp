#include "AdController.h"

AdController::AdController() = default;
