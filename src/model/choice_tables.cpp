/*
 * Drop-down tables, each ending at an item with empty text. Energy Save sends the minutes it
 * shows, while GDI Timeout and temperature send the item's position instead: "20" sends 2.
 */
#include "model/choice_tables.h"

const ChoiceItem kEnergySaveChoices[] = {{"5", 5}, {"15", 15}, {"30", 30}, {"60", 60}, {"", 0}};

const ChoiceItem kGdiTimeoutChoices[] = {{"5", 0},  {"10", 1}, {"20", 2}, {"30", 3},
                                         {"40", 4}, {"50", 5}, {"60", 6}, {"", 0}};
const ChoiceItem kFlickerChoices[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"", 0}};
const ChoiceItem kImageAdjustChoices[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"", 0}};

const ChoiceItem kTemperatureChoices[] = {{"0", 0}, {"-5", 1}, {"-10", 2}, {"", 0}};
