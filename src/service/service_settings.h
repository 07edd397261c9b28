// Values of the User Service and Service Mode tabs, in the order the
// application record keeps them.
#ifndef TELVANE_SERVICE_SERVICE_SETTINGS_H
#define TELVANE_SERVICE_SERVICE_SETTINGS_H

#include <stdint.h>

// One int32_t per User Service adjustment, in the same order as the first twelve rows of
// kUserServiceRows.
struct AdjustmentValues {
    int32_t topAdjustPlain;
    int32_t topAdjustThick;
    int32_t topAdjustEnvelope;
    int32_t transferPlain;
    int32_t transferThick1;
    int32_t transferThick2;
    int32_t transferPostcard;
    int32_t transferEnvelope;
    int32_t transferLabels;
    int32_t leftAdjustFront;
    int32_t leftAdjustBack;
    int32_t transferPlainBack;
};

// The four User Service list values; energySaveOn holds 1 for On and 0 for Off.
struct UserServiceSettings {
    int32_t gdiTimeout;
    int32_t energySaveOn;
    int32_t flicker;
    int32_t imageAdjust;
};

// The warnings hold 1 when checked; the six counters are shown but never uploaded.
struct ServiceModeSettings {
    int32_t tonerLowWarning;
    int32_t icLowWarning;
    int32_t plainPaperTemp;
    int32_t thickPaperTemp;
    int32_t envelopeTemp;
    int32_t jamCounter;
    int32_t troubleCounter;
    int32_t transferBeltCounter;
    int32_t drumUnitCounter;
    int32_t transferRollerCounter;
    int32_t fuserUnitCounter;
};

#endif
