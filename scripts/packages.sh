# Sourced by the set-up, build and test scripts:
#   install_missing PACKAGE...  installs from Debian's packages those not yet
#                               installed (through sudo unless root); the
#                               package lists are refreshed first, once.
# $sudo is "sudo" or empty, for the callers' own root steps.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  $sudo apt-get update
  # Waits for another apt that holds the lock (a second script at once).
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y \
    --no-install-recommends "${missing[@]}"
}
