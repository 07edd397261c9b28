// The controls the dialog templates must carry, shared by the template tests
// and the layout preview.
#ifndef TELVANE_TESTS_TEMPLATE_TABLE_H
#define TELVANE_TESTS_TEMPLATE_TABLE_H

enum ControlKind {
    CONTROL_GROUP,
    CONTROL_PUSH,
    CONTROL_RADIO_FIRST,
    CONTROL_RADIO,
    CONTROL_STATIC,
    CONTROL_LABEL,  // a configuration page label: one line, never wrapped
    CONTROL_VALUE0,
    CONTROL_CENTER,
    CONTROL_COMBO,
    CONTROL_TRACKBAR,
    CONTROL_CHECK,
    CONTROL_TAB,
    CONTROL_EDIT,
    CONTROL_ADMIN
};

struct TemplateControl {
    int dialog;
    int id;
    ControlKind kind;
    int x, y, width, height;
    int text;  // string id the program shows in it, 0 for none
};

const TemplateControl kTemplateControls[] = {
#include "template_table.inc"
};

#endif
