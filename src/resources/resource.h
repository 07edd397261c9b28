// Ids shared by the resource scripts and the code.
#ifndef TELVANE_RESOURCES_RESOURCE_H
#define TELVANE_RESOURCES_RESOURCE_H

// Dialogs
#define IDD_MAIN 110

// Icon
#define IDI_TELVANE 103

// Controls of the panel window (dialog 110)
#define IDC_MAIN_CLOSE 1023
#define IDC_MAIN_TAB 1024
#define IDC_MAIN_ABOUT 1025
#define IDC_ADMIN_EDIT 1015
#define IDC_ADMIN_LABEL 1195

// Tray menu commands
#define IDM_OPEN_PANEL 32770
#define IDM_EXIT 32771

#endif
