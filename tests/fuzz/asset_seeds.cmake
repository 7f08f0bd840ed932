# Copies the generated assets a fuzz target reads into a seed folder of its own: cmake -DFROM=DIR
# -DTO=DIR -DPATTERN=*.plist -P asset_seeds.cmake. A target seeded with the whole asset folder spends
# its first seconds on files of other kinds.
file(GLOB files ${FROM}/${PATTERN})
file(MAKE_DIRECTORY ${TO})
file(COPY ${files} DESTINATION ${TO})
