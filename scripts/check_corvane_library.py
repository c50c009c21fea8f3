#!/usr/bin/env python3
"""Checks the photo workspace's shared library and the program that links it.

    check_corvane_library.py LIBRARY PROGRAM BUILD_DIR

- the program needs the library (it does not carry the workspace's code itself);
- the library exports its session interface and nothing else of the workspace;
- installed (cmake --install into a scratch folder), the program finds the library and starts.
Exit code 0 when all hold, 1 with one line per fault otherwise.
"""
import os
import re
import subprocess
import sys
import tempfile

# The names of the workspace that the library exports: the session the program drives and its
# maker, the settings record, the image and crop records, the accelerator context of a
# session, the default stack, the raw filter with its registration, and the installation of
# the workspace's windows.
INTERFACE = (
    "OndixCorvane::Session",
    "OndixCorvane::SessionMaker()",
    "OndixCorvane::UISettings",
    "OndixCorvane::PhotoResource::IsCropped()",
    "OndixCorvane::PhotoResource::GetCrop()",
    "OndixCorvane::PhotoResource::GetFilterParams(",
    "OndixCorvane::PhotoResource::SetMask(",
    "OndixCorvane::Crop",
    "OndixCorvane::Corvane::InitAcceleratorContext(",
    "OndixCorvane::DefaultComposite()",
    "OndixCorvane::FilterRAW",
    "OndixCorvane::RAWRegisterFilters(",
    "OndixCorvane::InstallCorvaneWorkspace()",
)
# What must be among the exports (each one name of the interface).
REQUIRED = (
    "OndixCorvane::SessionMaker()",
    "OndixCorvane::UISettings::UISettings()",
    "OndixCorvane::UISettings::SetPalette(",
    "OndixCorvane::PhotoResource::IsCropped() const",
    "OndixCorvane::PhotoResource::GetFilterParams(",
    "OndixCorvane::Corvane::InitAcceleratorContext(",
    "OndixCorvane::DefaultComposite()",
    "typeinfo for OndixCorvane::FilterRAW",
    "OndixCorvane::RAWRegisterFilters(",
    "OndixCorvane::InstallCorvaneWorkspace()",
)
# Prefixes the demangler puts before a name that is not a function.
SPECIAL = re.compile(r"^(typeinfo name for |typeinfo for |vtable for |VTT for |guard variable for |"
                     r"construction vtable for .*-in-)")


def exported(library):
    """The demangled names of the library's defined dynamic symbols."""
    out = subprocess.run(["nm", "-D", "--defined-only", "-C", library], check=True,
                         capture_output=True, text=True).stdout
    return [line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2]


def check_exports(library):
    faults = []
    names = exported(library)
    for name in names:
        plain = SPECIAL.sub("", name)
        if plain.startswith("OndixCorvane::") and not plain.startswith(INTERFACE):
            faults.append(f"{os.path.basename(library)} exports {name}, which is not of its interface")
    for wanted in REQUIRED:
        if not any(SPECIAL.sub("", n).startswith(wanted) or n.startswith(wanted) for n in names):
            faults.append(f"{os.path.basename(library)} does not export {wanted}")
    return faults


def needed(binary):
    out = subprocess.run(["readelf", "-d", binary], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def check_program(library, program):
    name = os.path.basename(library)
    return [] if name in needed(program) else [f"{os.path.basename(program)} does not link {name}"]


def check_installed(library, build):
    """Installs the build into a scratch folder and starts the installed program offscreen,
    closing its window as soon as start-up ends."""
    faults = []
    with tempfile.TemporaryDirectory(prefix="corvane-install-") as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, capture_output=True)
        program = os.path.join(prefix, "bin", "Lumvex")
        resolved = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
        name = os.path.basename(library)
        line = next((l for l in resolved.splitlines() if name in l), "")
        found = os.path.realpath(line.split("=>")[-1].split(" (")[0].strip())
        if not found.startswith(os.path.realpath(prefix) + os.sep):
            faults.append(f"the installed program does not find {name} in the installation: {line.strip()}")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LUMVEX_CLOSE_AFTER_START="0",
                   XDG_CONFIG_HOME=os.path.join(prefix, "config"), XDG_DATA_HOME=os.path.join(prefix, "data"),
                   XDG_CACHE_HOME=os.path.join(prefix, "cache"), XDG_RUNTIME_DIR=os.path.join(prefix, "run"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # serves no automation on the user's bus
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        run = subprocess.run([program], env=env, capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            faults.append(f"the installed program ended with code {run.returncode}: {run.stderr[-2000:]}")
    return faults


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    library, program, build = argv[1:]
    faults = check_program(library, program) + check_exports(library) + check_installed(library, build)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
