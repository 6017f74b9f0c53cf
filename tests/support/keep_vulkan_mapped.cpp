// Under AddressSanitizer only (linked into the tests and into the program of
// a sanitizer build): the Vulkan loader unloads the software driver and its
// layers when the last instance goes, so by the time LeakSanitizer reports at
// exit their allocations show as "<unknown module>" and no suppression can
// name them. Holding them open here, never to be unloaded, keeps their names
// in the report (and their globals, which still reach what they keep):
// tests/lsan.supp suppresses those libraries' own process-lifetime
// allocations and nothing of ours.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool kVulkanLibrariesKept = [] {
    for (const char* name :
         {"libvulkan_lvp.so", "libVkLayer_khronos_validation.so", "libVkLayer_MESA_device_select.so"})
        dlopen(name, RTLD_NOW | RTLD_NODELETE);  // a library that is absent is simply not loaded later either
    return true;
}();

}  // namespace
#endif
