# The two commands a newcomer needs: `make run` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)
GAME := build/release/sparkle-kitchen
# The game starts at its main menu (build index 0), as a player sees it; `make run ARGS="--scene
# Gallery"` opens the gallery of the kitchen's fixtures instead.
ARGS ?=

.PHONY: run test deps build build-sanitize bench clean web web-build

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
	@echo "Sparkle Kitchen is served at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

bench: build
	bench/run-all

clean:
	rm -rf build
