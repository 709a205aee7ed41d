# Readings out to a CSV file and in from one, beside a bare read and split
# of the same file: the cost per row must stay flat from 1 to 10 years.
kordavo_add_bench(bench_csv
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/csv_bench.cpp
  LIBS kordavo_csv kordavo_data)
