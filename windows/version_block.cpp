// The conformance program's check of the module's version block: its fixed
// part, its translation, and its string table, the order of the keys read
// from the block's own bytes.
#include <cstring>
#include <string>
#include <vector>

#include "windows/conformance.h"

namespace conformance {
namespace {

// One node of the version block's tree. Its value points into the buffer that was parsed, so a
// node is only usable while that buffer lives.
struct VersionNode {
  std::wstring key;
  // Type 1 marks a text value; any other type is binary.
  WORD type = 0;
  const BYTE* value = nullptr;
  WORD valueLength = 0;  // in bytes for binary values, in characters for texts
  std::vector<VersionNode> children;
};

// Rounds an offset up to the next multiple of 4, for example 6 to 8, 8 to 8 and 13 to 16.
size_t Align4(size_t offset) { return (offset + 3) & ~size_t(3); }

// Reads one node of a version block (length, value length, type, key,
// value, children), all of it inside [begin, begin + size).
bool ParseVersionNode(const BYTE* begin, size_t size, VersionNode* node) {
  // The header is three WORDs: the node's whole length, its value length and its type.
  if (size < 6) return false;
  WORD header[3];
  std::memcpy(header, begin, sizeof header);
  const size_t length = header[0];
  // The length covers the node and all its children, so a length beyond what the parent has left
  // is rejected rather than read past.
  if (length < 6 || length > size) return false;
  node->valueLength = header[1];
  node->type = header[2];
  size_t offset = 6;
  node->key.clear();
  // The key is read two bytes at a time up to its zero. A key with no zero inside the node's
  // length fails the parse.
  for (;;) {
    if (offset + 2 > length) return false;
    wchar_t c;
    std::memcpy(&c, begin + offset, 2);
    offset += 2;
    if (!c) break;
    node->key += c;
  }
  // Padding follows the key. With the 6-byte header and a key of 15 characters plus its zero, the
  // offset goes to 38 and then aligns to 40.
  offset = Align4(offset);
  // A text value of 9 characters takes 18 bytes.
  const size_t valueBytes = node->type == 1 ? node->valueLength * 2u : node->valueLength;
  if (offset + valueBytes > length) return false;
  node->value = begin + offset;
  offset = Align4(offset + valueBytes);
  // Children fill the rest of the node after the padded value. Each child's length is read again
  // from its own first WORD, because ParseVersionNode does not report how many bytes it used.
  while (offset < length) {
    VersionNode child;
    if (!ParseVersionNode(begin + offset, length - offset, &child)) return false;
    WORD childLength;
    std::memcpy(&childLength, begin + offset, 2);
    node->children.push_back(std::move(child));
    offset = Align4(offset + childLength);
  }
  return true;
}

}  // namespace

// Values are checked by name through VerQueryValueW. The block is then parsed by hand, because
// only the raw bytes show the order of the keys.
void CheckVersion(const std::wstring& dll) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(dll.c_str(), &ignored);
  // A size of 0 means there is no block or the call failed; no later check can run.
  if (!Check(size > 0, "the module has a version block")) return;
  std::vector<BYTE> block(size);
  if (!Check(GetFileVersionInfoW(dll.c_str(), 0, size, block.data()) != FALSE, "the version block is read")) return;

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The length test comes before any field of the fixed part is read.
  if (Check(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
                length >= sizeof *fixed,
            "the version block has its fixed part")) {
    Check(fixed->dwSignature == 0xFEEF04BD, "fixed part signature");
    Check(fixed->dwFileVersionMS == 0x00010004 && fixed->dwFileVersionLS == 0x00BC0000, "file version is 1.4.188.0",
          Hex(fixed->dwFileVersionMS) + " " + Hex(fixed->dwFileVersionLS));
    Check(fixed->dwProductVersionMS == 0x00010004 && fixed->dwProductVersionLS == 0x000000BC,
          "product version is 1.4.0.188", Hex(fixed->dwProductVersionMS) + " " + Hex(fixed->dwProductVersionLS));
    Check(fixed->dwFileFlagsMask == 0x3F && fixed->dwFileFlags == 0, "flags 0 under mask 0x3F");
    Check(fixed->dwFileOS == 4, "operating system 4 (32-bit Windows)", Hex(fixed->dwFileOS));
    Check(fixed->dwFileType == 2 && fixed->dwFileSubtype == 0, "file type 2 (dynamic-link library), subtype 0");
    Check(fixed->dwFileDateMS == 0 && fixed->dwFileDateLS == 0, "no file date");
  }

  WORD* translation = nullptr;
  // Each translation is a pair of WORDs, language and code page, so exactly 4 bytes means exactly
  // one.
  if (Check(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                           &length) &&
                length == 4,
            "one translation"))
    Check(translation[0] == 0x0409 && translation[1] == 1200, "translation is U.S. English, Unicode");

  struct Entry {
    const wchar_t* key;
    const wchar_t* value;
  };
  const Entry expected[] = {
      {L"CompanyName", L"Ostrel"},
      {L"LegalCopyright", L" "},
      {L"ProductName", L"Ostrel Palomet"},
      {L"FileVersion", L"1.04.0188"},
      {L"ProductVersion", L"1.4.188.0"},
      {L"InternalName", L"VIRIZAVURE"},
      {L"OriginalFilename", L"VIRIZAVURE.dll"},
      {L"OLESelfRegister", L""},
  };
  for (const Entry& e : expected) {
    wchar_t* text = nullptr;
    // The table's name is the language and code page in hex; 04B0 is 1200, the code page checked
    // above.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + e.key;
    const std::string what = "version text " + Utf8(e.key);
    // The length may count the value's zero. wcsnlen keeps the read within it even when a value
    // has no zero.
    if (Check(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) != FALSE,
              what + " is there"))
      CheckText(text ? std::wstring(text, wcsnlen(text, length)) : std::wstring(), e.value, what);
  }

  // The order of the keys, from the block itself.
  VersionNode root;
  if (!Check(ParseVersionNode(block.data(), block.size(), &root), "the version block parses")) return;
  const VersionNode* strings = nullptr;
  // If several children are named StringFileInfo, the last one is the one checked.
  for (const VersionNode& child : root.children)
    if (child.key == L"StringFileInfo") strings = &child;
  if (!Check(strings && strings->children.size() == 1 && strings->children[0].key == L"040904B0",
             "one string table, U.S. English with the Unicode code page"))
    return;
  std::vector<std::wstring> keys;
  for (const VersionNode& entry : strings->children[0].children) keys.push_back(entry.key);
  std::vector<std::wstring> expectedKeys;
  for (const Entry& e : expected) expectedKeys.push_back(e.key);
  std::string got;
  for (const auto& k : keys) got += Utf8(k) + " ";
  // The keys must match in both count and order. Got lists the keys found, in block order, for the
  // failure line.
  Check(keys == expectedKeys, "the string table holds its keys in order", got);
}

}  // namespace conformance
