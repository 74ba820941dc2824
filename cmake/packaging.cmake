# The Debian package, built with `cpack -G DEB` in the release build directory.
set(CPACK_PACKAGE_NAME veltrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VELTRIX developers")
set(CPACK_PACKAGE_CONTACT "The VELTRIX developers <developers@veltrix.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "evaluate the measurement series of chemistry lessons")
set(CPACK_PACKAGE_DESCRIPTION
    "VELTRIX loads the data files of measurement programs (pH titrations,
voltage, conductivity, reaction kinetics, spectra) or value pairs typed in
by hand, shows and corrects them in tables, plots them on graphics pages,
prints tables and hard copies, and evaluates them: regression lines and line
methods for equivalence points, spline curves with derivatives, reaction
order and half-life, conversions by formula. It runs full screen with German
menus in a terminal.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printed pages' text font (found through fontconfig, so no library names it), and the
# lp command the print destination hands its pages to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
include(CPack)
