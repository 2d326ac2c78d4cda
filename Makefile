# The two commands a newcomer needs: `make run` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)
GAME := build/release/sparkle-kitchen
# The game starts at its main menu (build index 0), as a player sees it; `make run ARGS="--scene
# Gallery"` opens the gallery of the kitchen's fixtures instead.
ARGS ?=

.PHONY: run test deps build build-sanitize bench clean web web-build install uninstall deb

run: build
	$(GAME) $(ARGS)

test: build build-sanitize web-build
	ctest --preset release -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

deps:
	@scripts/install-deps

build: deps
	cmake --preset release > /dev/null
	cmake --build --preset release -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize > /dev/null
	cmake --build --preset sanitize -j $(JOBS)

# The game in a browser: build/web is the whole page, ready for any static host. It packs the
# desktop build's game data, so that one is built first.
WEB_PORT ?= 8080
web-build: build
	JOBS=$(JOBS) scripts/build-web-deps build/web-deps
	cmake --preset web > /dev/null
	cmake --build --preset web -j $(JOBS)

web: web-build
	node tools/serve-page.mjs build/web $(WEB_PORT)

# `make install` puts the game under PREFIX (bin/sparkle-kitchen, share/sparkle-kitchen/, the
# desktop entry, icons, metainfo and manual page), inside DESTDIR when that is set (a staging
# folder); README's "Install" lists every file. `make uninstall` removes what it installed.
PREFIX ?= /usr/local
DESTDIR ?=
INSTALLED := build/release/installed-files.txt
install: deps
	cmake --preset release > /dev/null
	cmake --build --preset release -j $(JOBS) --target installed-game
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)" --strip
	sed 's|^|$(DESTDIR)|' build/release/install_manifest.txt > $(INSTALLED)

uninstall:
	@test -f $(INSTALLED) || { echo "uninstall: $(INSTALLED) lists nothing installed"; exit 1; }
	tr '\n' '\0' < $(INSTALLED) | xargs -0 rm -f --
	sed -n 's|/share/sparkle-kitchen/.*|/share/sparkle-kitchen|p' $(INSTALLED) | sort -u | \
	  while read -r d; do find "$$d" -depth -type d -empty -delete; done
	rm -f $(INSTALLED)

# The Debian package, built with debhelper from a copy of the sources in build/deb (so nothing
# in the clone is touched), then checked by lintian: build/deb/sparkle-kitchen_<version>_<arch>.deb.
deb: deps
	scripts/build-deb build/deb $(JOBS)

bench: build
	bench/run-all

clean:
	rm -rf build
