// Class and interface identifiers of the component and the constant answers
// of KernelInformation.
#pragma once

#include <string_view>

#include "com/com.h"
#include "shell/version.h"

namespace palomet {

// Each identifier must stay distinct: KernelInformation::QueryExtra compares riid for exact
// equality with IID__KernelInformation.
inline constexpr GUID CLSID_KernelInformation = {0x9e4f2a10, 0x51c7, 0x4b8e, {0xa3, 0x2d, 0x70, 0x1c, 0x5e, 0x88, 0x41, 0x01}};
inline constexpr GUID IID__KernelInformation = {0x9e4f2a10, 0x51c7, 0x4b8e, {0xa3, 0x2d, 0x70, 0x1c, 0x5e, 0x88, 0x41, 0x02}};
inline constexpr GUID CLSID_DDDataModel = {0x9e4f2a10, 0x51c7, 0x4b8e, {0xa3, 0x2d, 0x70, 0x1c, 0x5e, 0x88, 0x41, 0x03}};
inline constexpr GUID IID__DDDataModel = {0x9e4f2a10, 0x51c7, 0x4b8e, {0xa3, 0x2d, 0x70, 0x1c, 0x5e, 0x88, 0x41, 0x04}};
inline constexpr GUID LIBID_VIRIZAVURE = {0x9e4f2a10, 0x51c7, 0x4b8e, {0xa3, 0x2d, 0x70, 0x1c, 0x5e, 0x88, 0x41, 0x05}};

// The u"" prefix turns the concatenated literal into UTF-16, so each PALOMET_ macro used here must
// expand to a plain string literal.
inline constexpr std::u16string_view kManufacturerName = u"" PALOMET_COMPANY_NAME;
inline constexpr std::u16string_view kDeviceName = u"" PALOMET_PRODUCT_NAME;
inline constexpr std::u16string_view kDeviceDescription = u"Flow()";
inline constexpr std::u16string_view kServerName = u"" PALOMET_ORIGINAL_FILENAME;
// The leading space is part of the value: get_GetLocalVersion returns the text unchanged, space
// included.
inline constexpr std::u16string_view kLocalVersion = u" " PALOMET_PRODUCT_VERSION_TEXT;

}  // namespace palomet
