/*
 * Holds the one shared set of switches, starting from the declared defaults.
 */
#include "assist/AssistSettings.h"

AssistSettings settings;
