// KernelInformation: who the device and its maker are, their icons, the DD
// menus behind the kernel's standard menu entries, and where the component
// lives.
#pragma once

#include "com/module_lock.h"
#include "com/object.h"
#include "kernel/interfaces.h"

namespace palomet {

class KernelInformation final : public com::Object<KernelInformation, IKernelInformation> {
 public:
  void* QueryExtra(REFIID riid);

  HRESULT STDMETHODCALLTYPE get_ManufacturerIcon(IPictureDisp** icon) override;
  HRESULT STDMETHODCALLTYPE get_ManufacturerName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_DeviceIcon(IPictureDisp** icon) override;
  HRESULT STDMETHODCALLTYPE get_DeviceName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_DeviceDescription(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_ExternalHelpFile(BSTR* path) override;
  HRESULT STDMETHODCALLTYPE get_StdMenuEntry(LONG MenuId, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_ExtMenuEntry(LONG Index, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetExtMenuDescription(LONG Index, LONG* ApplicationID, BSTR* Name,
                                                  BSTR* Description) override;
  HRESULT STDMETHODCALLTYPE get_ServerPath(BSTR* path) override;
  HRESULT STDMETHODCALLTYPE get_ServerName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_GetLocalVersion(BSTR* version) override;

 private:
  com::ModuleLock lock_;
};

}  // namespace palomet
