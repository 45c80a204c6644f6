// ddhost: loads the component the way the kernel does and shows what it
// answers.
//
//   ddhost info                      identity answers and registered items per kind
//   ddhost list [--kind K]           the registered items
//   ddhost show NAME [--kind K]      builds one item and prints its attributes
//   ddhost dump                      builds every item and prints the description as JSON
//   ddhost trace NAME [--kind K]     the kernel calls that building one item makes
//
// --component PATH loads another module file than the one built beside ddhost.
// --value NAME=V (repeatable) gives a variable the current value V that the
// kernel holds for it (an integer, or else a text), as an index variable's
// value that reference paths follow.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "com/utf.h"
#include "host/session.h"

namespace {

int Usage() {
  std::cerr << "usage: ddhost [--component PATH] [--value NAME=V]... info | list [--kind K] | show NAME [--kind K] |"
               " dump | trace NAME [--kind K]\n";
  return 2;
}

int Fail(const std::string& what, HRESULT hr) {
  std::cerr << "ddhost: " << what << " failed with " << host::Status(hr) << "\n";
  return 1;
}

std::string Text(BSTR s) { return com::ToUtf8(com::View(s)); }

// A value given on the command line: a 16-bit integer where it fits, a
// 32-bit one where it does not, otherwise a text.
struct GivenValue {
  std::string name;
  std::string text;
};

bool SetValue(standin::Environment& env, const GivenValue& given) {
  VARIANT v;
  VariantInit(&v);
  size_t used = 0;
  long long number = 0;
  try {
    number = std::stoll(given.text, &used);
  } catch (...) {
    used = 0;
  }
  if (used == given.text.size() && used > 0 && number >= INT32_MIN && number <= INT32_MAX) {
    if (number >= INT16_MIN && number <= INT16_MAX) {
      v.vt = VT_I2;
      v.iVal = static_cast<SHORT>(number);
    } else {
      v.vt = VT_I4;
      v.lVal = static_cast<LONG>(number);
    }
  } else {
    v.vt = VT_BSTR;
    v.bstrVal = com::Bstr(com::FromUtf8(given.text)).detach();
  }
  const bool ok = env.SetValue(com::FromUtf8(given.name), v);
  VariantClear(&v);
  if (!ok) std::cerr << "ddhost: no registered variable " << given.name << "\n";
  return ok;
}

int Info(host::Session& s) {
  IKernelInformation* info = s.info();
  auto text = [](HRESULT hr, com::Bstr& b) { return SUCCEEDED(hr) ? Text(b.get()) : "<" + host::Status(hr) + ">"; };
  com::Bstr b;
  std::cout << "ManufacturerName: " << text(info->get_ManufacturerName(b.put()), b) << "\n";
  std::cout << "DeviceName: " << text(info->get_DeviceName(b.put()), b) << "\n";
  std::cout << "DeviceDescription: " << text(info->get_DeviceDescription(b.put()), b) << "\n";
  std::cout << "ExternalHelpFile: \"" << text(info->get_ExternalHelpFile(b.put()), b) << "\"\n";
  std::cout << "ServerPath: " << text(info->get_ServerPath(b.put()), b) << "\n";
  std::cout << "ServerName: " << text(info->get_ServerName(b.put()), b) << "\n";
  std::cout << "GetLocalVersion: \"" << text(info->get_GetLocalVersion(b.put()), b) << "\"\n";
  for (LONG id = 1; id <= 6; ++id)
    std::cout << "StdMenuEntry(" << id << "): " << text(info->get_StdMenuEntry(id, b.put()), b) << "\n";
  com::Ptr<IPictureDisp> icon;
  std::cout << "ManufacturerIcon: " << host::Status(info->get_ManufacturerIcon(icon.put())) << "\n";
  std::cout << "DeviceIcon: " << host::Status(info->get_DeviceIcon(icon.put())) << "\n";
  icon = nullptr;

  const HRESULT hr = s.RegisterAll();
  if (FAILED(hr)) return Fail("registration", hr);
  std::map<LONG, int> counts;
  const auto items = s.ItemsByKind();
  for (const auto& item : items) ++counts[item.kind];
  std::cout << "Items: " << items.size() << "\n";
  for (LONG k = 0; k < kernel::kItemKindCount; ++k)
    std::cout << "  " << standin::KindName(k) << ": " << counts[k] << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string componentPath;
  LONG kind = -1;
  std::vector<std::string> positional;
  std::vector<GivenValue> values;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--component" && i + 1 < args.size()) {
      componentPath = args[++i];
    } else if (args[i] == "--value" && i + 1 < args.size()) {
      const std::string given = args[++i];
      const size_t eq = given.find('=');
      if (eq == std::string::npos || eq == 0) return Usage();
      values.push_back({given.substr(0, eq), given.substr(eq + 1)});
    } else if (args[i] == "--kind" && i + 1 < args.size()) {
      kind = host::ParseKind(args[++i]);
      if (kind < 0) {
        std::cerr << "ddhost: unknown kind " << args[i] << "\n";
        return 2;
      }
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.empty()) return Usage();
  const std::string command = positional[0];

  host::Module module;
  std::string error;
  if (!module.Load(componentPath, &error)) {
    std::cerr << "ddhost: cannot load " << module.path() << ": " << error << "\n";
    return 1;
  }
  int rc = 0;
  {
    host::Session session(module);
    HRESULT hr = session.Open();
    if (FAILED(hr)) return Fail("creating the component's classes", hr);
    // Registration, then the values given on the command line.
    auto registerAll = [&]() -> HRESULT {
      RETURN_IF_FAILED(session.RegisterAll());
      for (const auto& v : values)
        if (!SetValue(session.env(), v)) return E_INVALIDARG;
      return S_OK;
    };

    if (command == "info") {
      rc = Info(session);
    } else if (command == "list") {
      if (FAILED(hr = registerAll())) return Fail("registration", hr);
      for (const auto& item : session.ItemsByKind())
        if (kind < 0 || item.kind == kind)
          std::cout << standin::KindName(item.kind) << " " << com::ToUtf8(item.name) << "\n";
    } else if (command == "dump") {
      if (FAILED(hr = registerAll())) return Fail("registration", hr);
      standin::Json out;
      if (FAILED(hr = session.Dump(&out))) return Fail("building", hr);
      std::cout << out.dump(2) << "\n";
    } else if ((command == "show" || command == "trace") && positional.size() == 2) {
      if (FAILED(hr = registerAll())) return Fail("registration", hr);
      const auto* item = session.Find(positional[1], kind);
      if (!item) {
        std::cerr << "ddhost: no registered item " << positional[1] << "\n";
        return 1;
      }
      standin::Rec().Reset();
      hr = session.Build(*item);
      if (command == "trace") {
        for (const auto& line : standin::Rec().trace()) std::cout << line << "\n";
      } else {
        std::cout << session.Describe(*item).dump(2) << "\n";
        for (const auto& e : session.env().Errors()) std::cout << "error: " << e << "\n";
      }
      if (FAILED(hr)) return Fail("building " + positional[1], hr);
    } else {
      return Usage();
    }
  }
  return rc;
}
