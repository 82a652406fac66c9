# The Debian package, made by "cpack -G DEB" in a Release build installed to /usr
# (scripts/package.sh): velarin_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velarin)
set(CPACK_PACKAGE_VENDOR "Velarin")
set(CPACK_PACKAGE_CONTACT "${VELARIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestion d'idées et production de textes")
# The summary above is the first line of the package's description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velarin garde des milliers d'idées courtes (un titre et un texte enrichi, des
dates, un auteur, des clefs d'analyse tirées de leurs mots), les retrouve par
clefs, par mots, par dates, par SQL et par similitude, les range dans des plans
et les envoie vers un traitement de texte qui compose le document final.
.
Le paquet contient le programme et ses fenêtres (velarin), ses commandes sans
fenêtre (velarin-cli) et l'envoi de commandes par le bus de session
(velarin-dde), l'envoi direct dans un document ouvert dans LibreOffice
(velarin-office), avec l'aide en français et les pages de manuel.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELARIN_HOMEPAGE}")
# The libraries come from the programs themselves; the rest is what no program
# links: the desktop's file opener, Qt's French texts and its display plug-ins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-translations-l10n, qt6-qpa-plugins")
# Documents are composed with LibreOffice; team bases live on a PostgreSQL server.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer, postgresql")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
