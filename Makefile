# The two commands a newcomer needs: `make run` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)
GAME := build/release/sparkle-kitchen
# The game starts at its main menu (build index 0), as a player sees it; `make run ARGS="--scene
# Gallery"` opens the gallery of the kitchen's fixtures instead.
ARGS ?=

.PHONY: run test deps build build-sanitize bench clean

run: build
	$(GAME) $(ARGS)

test: build build-sanitize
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

bench: build
	bench/run-all

clean:
	rm -rf build
