/* The component's identity: the fixed values of its version block and of
   its string resource, shared by the resource script of the Windows build
   and by the component's own code. Plain macros, so that the resource
   compiler reads them too. */
#ifndef PALOMET_SHELL_VERSION_H
#define PALOMET_SHELL_VERSION_H

#define PALOMET_FILEVERSION 1, 4, 188, 0
#define PALOMET_PRODUCTVERSION 1, 4, 0, 188
#define PALOMET_FILEFLAGSMASK 0x3FL
#define PALOMET_FILEFLAGS 0x0L
#define PALOMET_FILEOS 0x4L   /* 32-bit Windows */
#define PALOMET_FILETYPE 0x2L /* dynamic-link library */
#define PALOMET_FILESUBTYPE 0x0L

#define PALOMET_COMPANY_NAME "Ostrel"
#define PALOMET_PRODUCT_NAME "Ostrel Palomet"
#define PALOMET_FILE_VERSION_TEXT "1.04.0188"
#define PALOMET_PRODUCT_VERSION_TEXT "1.4.188.0"
#define PALOMET_INTERNAL_NAME "VIRIZAVURE"
#define PALOMET_ORIGINAL_FILENAME "VIRIZAVURE.dll"
#define PALOMET_LEGAL_NOTICE " "

#define PALOMET_ICON_MANUFACTURER 100
#define PALOMET_ICON_DEVICE 101
#define PALOMET_STRING_ID 1000
#define PALOMET_STRING_TEXT "ZORUREV"

#endif
