source ../data
