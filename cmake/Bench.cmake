# Benchmarks: one program per bench/*Bench.cpp, built with the release flags of the tree.
find_package(benchmark REQUIRED)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*Bench.cpp)
foreach(source ${BENCH_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(bench_${name} ${source})
  target_link_libraries(bench_${name} PRIVATE app benchmark::benchmark)
  # Where the walkthrough replays live (tests/replays), for the level benchmark's defaults.
  target_compile_definitions(bench_${name} PRIVATE SK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endforeach()
