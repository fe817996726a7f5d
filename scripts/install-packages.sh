#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing (through sudo
# when not root). Sourced by the build scripts.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
    qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtqml-models
    qml6-module-qtquick-dialogs
    libgl-dev nlohmann-json3-dev qt6-multimedia-dev qt6-shadertools-dev
    xvfb xauth libgl1-mesa-dri
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-alsa
    libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
