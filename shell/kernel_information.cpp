/*
 * Answers the kernel's questions about the device from constant texts and the module's own
 * resources. Every get_ method runs inside com::Boundary, and each text comes back as a new BSTR
 * from com::AllocText. Icons come from LoadIconResource and the server path from
 * ComponentFolderPath.
 */
#include "shell/kernel_information.h"

#include "com/boundary.h"
#include "shell/identity.h"
#include "shell/module.h"

namespace palomet {

void* KernelInformation::QueryExtra(REFIID riid) {
  // The double cast picks the IDispatch base that belongs to IKernelInformation, so the conversion
  // is unambiguous; any other identifier gives nullptr.
  return riid == IID__KernelInformation ? static_cast<IDispatch*>(static_cast<IKernelInformation*>(this)) : nullptr;
}

HRESULT KernelInformation::get_ManufacturerIcon(IPictureDisp** icon) {
  return com::Boundary([&] { return LoadIconResource(PALOMET_ICON_MANUFACTURER, icon); });
}

HRESULT KernelInformation::get_ManufacturerName(BSTR* name) {
  return com::Boundary([&] { return com::AllocText(kManufacturerName, name); });
}

HRESULT KernelInformation::get_DeviceIcon(IPictureDisp** icon) {
  return com::Boundary([&] { return LoadIconResource(PALOMET_ICON_DEVICE, icon); });
}

HRESULT KernelInformation::get_DeviceName(BSTR* name) {
  return com::Boundary([&] { return com::AllocText(kDeviceName, name); });
}

HRESULT KernelInformation::get_DeviceDescription(BSTR* text) {
  return com::Boundary([&] { return com::AllocText(kDeviceDescription, text); });
}

// The component has no external help file.
HRESULT KernelInformation::get_ExternalHelpFile(BSTR* path) {
  return com::Boundary([&] { return com::AllocText(u"", path); });
}

HRESULT KernelInformation::get_StdMenuEntry(LONG MenuId, BSTR* name) {
  return com::Boundary([&] {
    if (!name) return E_POINTER;
    *name = nullptr;
    // Ids 1 and 2 name the same menu, as do 4 and 5. Ids 7 to 12 get an allocated empty text,
    // while any other id, such as 0 or 13, leaves *name null and still returns S_OK.
    switch (MenuId) {
      case 1:
      case 2: return com::AllocText(u"upload_variables", name);
      case 3: return com::AllocText(u"root_menu", name);
      case 4:
      case 5: return com::AllocText(u"__TESK__process_variables", name);
      case 6: return com::AllocText(u"__TESK__status_display", name);
      default:
        if (MenuId >= 7 && MenuId <= 12) return com::AllocText(u"", name);
        return S_OK;  // no entry: the empty (null) text
    }
  });
}

// The component has no extended menu entries.
HRESULT KernelInformation::get_ExtMenuEntry(LONG, BSTR* name) {
  return com::Boundary([&] { return com::AllocText(u"", name); });
}

// Returns S_OK without writing any out-parameter, so ApplicationID, Name and Description keep
// whatever the caller put in them.
HRESULT KernelInformation::GetExtMenuDescription(LONG, LONG*, BSTR*, BSTR*) { return S_OK; }

HRESULT KernelInformation::get_ServerPath(BSTR* path) {
  return com::Boundary([&] { return ComponentFolderPath(path); });
}

HRESULT KernelInformation::get_ServerName(BSTR* name) {
  return com::Boundary([&] { return com::AllocText(kServerName, name); });
}

HRESULT KernelInformation::get_GetLocalVersion(BSTR* version) {
  return com::Boundary([&] { return com::AllocText(kLocalVersion, version); });
}

}  // namespace palomet
